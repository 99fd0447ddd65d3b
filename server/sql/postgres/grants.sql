-- After the schemas and the seed: the routines the dialect adapter may call, the server
-- settings, and who may do what. Reading is for KORVO_USER;
-- writing the register is for KORVO_ADMIN only, so no statement of a viewer can change it.

INSERT INTO korvo_compat.routine (oracle_name, function_name) VALUES
    ('KORVO.PKG_KORVO.SET_EMPRESA', 'korvo.pkg_korvo__set_empresa'),
    ('KORVO.PKG_KORVO.GET_EMPRESA', 'korvo.pkg_korvo__get_empresa'),
    ('KORVO.PKG_KORVO.GET_NO_INSERT', 'korvo.pkg_korvo__get_no_insert'),
    ('KORVO.PKG_KORVO.GET_NO_UPDATE', 'korvo.pkg_korvo__get_no_update'),
    ('KORVO.PKG_KORVO.GET_NO_DELETE', 'korvo.pkg_korvo__get_no_delete'),
    ('KORVO.SET_NLS_PARAMETERS', 'korvo.set_nls_parameters'),
    ('KORVO.PKG_ERRO.MENSAGEM_ERRO', 'korvo.pkg_erro__mensagem_erro'),
    ('KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA', 'korvo_fis.pkg_inconsistencia_contabil__grava_inconsistencia'),
    ('KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA', 'korvo_fis.pkg_inconsistencia_contabil__zera_inconsistencia'),
    ('KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_INCONSISTENCIA', 'korvo_fis.pkg_inconsistencia_contabil__verifica_inconsistencia'),
    ('KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.VALIDA_FORMULA_CALCULO', 'korvo_ven.pkg_grupo_icms_beneficiofiscal__valida_formula_calculo'),
    ('KORVO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.FORMULA_BENEFICIO_FISCAL', 'korvo_ven.pkg_grupo_icms_beneficiofiscal__formula_beneficio_fiscal');

INSERT INTO korvo_compat.server_setting (name, value) VALUES ('SCHEMA VERSION', '1'), ('CLOCK OFFSET SECONDS', '0');

REVOKE ALL ON ALL TABLES IN SCHEMA korvo_compat, korvo, korvo_fis, korvo_ven, korvo_mat, sys FROM PUBLIC;
REVOKE ALL ON FUNCTION korvo_compat.forget_ended_sessions(), korvo_compat.set_role(text, text) FROM PUBLIC;

GRANT USAGE ON SCHEMA korvo_compat, korvo, korvo_fis, korvo_ven, korvo_mat, sys TO "KORVO_USER";
GRANT EXECUTE ON FUNCTION korvo_compat.forget_ended_sessions(), korvo_compat.set_role(text, text) TO "KORVO_USER";
GRANT SELECT ON korvo_compat.dual, korvo_compat.routine, korvo_compat.server_setting TO "KORVO_USER";
GRANT SELECT ON ALL TABLES IN SCHEMA korvo, korvo_fis, korvo_ven, korvo_mat, sys TO "KORVO_USER";
REVOKE SELECT ON korvo.korvo_session_data, korvo_fis.inconsistencia_pendente_sessao,
                 korvo_fis.inconsistencia_contabilizacao_sessao FROM "KORVO_USER";
GRANT INSERT, UPDATE, DELETE ON korvo.korvo_session, korvo_fis.inconsistencia_pendente,
                                korvo_fis.inconsistencia_contabilizacao TO "KORVO_USER";
GRANT USAGE ON SEQUENCE korvo_fis.sq_formula_beneficio_fiscal TO "KORVO_USER";
GRANT INSERT, UPDATE, DELETE ON korvo_fis.formula_beneficio_fiscal TO "KORVO_ADMIN";
