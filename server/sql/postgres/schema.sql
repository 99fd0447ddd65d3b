-- The KORVO schemas on PostgreSQL. Run once on an empty database by the server's owner, after the
-- roles exist (see roles.sql). Oracle names the module uses map to PostgreSQL as follows:
--   packages     a function per routine, named PACKAGE__ROUTINE in the package's schema; the table
--                korvo_compat.routine lists them for the driver's dialect adapter
--   DUAL, NVL    korvo_compat (and oracle.sql), which every session has ahead of pg_catalog on its search path
--   SYSDATE      korvo_compat.sysdate(), the server clock shifted by 'CLOCK OFFSET SECONDS'
--   sys.user$, sys.sysauth$   views over the catalog's roles and grants
-- The session's company and national-language settings are session settings (korvo.*); the
-- hand-over rows and the inconsistency lists are rows keyed by the session, shown through views
-- that let each session see and change only its own.

CREATE SCHEMA korvo_crypto;   -- password hashes, on no session's search path
CREATE EXTENSION pgcrypto SCHEMA korvo_crypto;

CREATE SCHEMA korvo_compat;
CREATE SCHEMA korvo;
CREATE SCHEMA korvo_fis;
CREATE SCHEMA korvo_ven;
CREATE SCHEMA korvo_mat;
CREATE SCHEMA sys;

-- ---------------------------------------------------------------------------------------------
-- korvo_compat: what Oracle offers everywhere
-- ---------------------------------------------------------------------------------------------

CREATE TABLE korvo_compat.server_setting (
    name  varchar(60) PRIMARY KEY,
    value varchar(200)
);

-- The routines the module may call by their Oracle names, and the functions that serve them.
CREATE TABLE korvo_compat.routine (
    oracle_name   varchar(200) PRIMARY KEY,
    function_name varchar(200) NOT NULL
);

-- Password roles: the hash of the password SET ROLE ... IDENTIFIED BY must give.
CREATE TABLE korvo_compat.role_password (
    role_name     name PRIMARY KEY,
    password_hash text NOT NULL
);

CREATE VIEW korvo_compat.dual AS SELECT 'X'::varchar(1) AS dummy;

CREATE FUNCTION korvo_compat.nvl(anycompatible, anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, $2)';

CREATE FUNCTION korvo_compat.sysdate() RETURNS timestamp(0)
    LANGUAGE sql STABLE AS $$
    SELECT (localtimestamp(0) + make_interval(secs => coalesce(
               (SELECT value::double precision FROM korvo_compat.server_setting WHERE name = 'CLOCK OFFSET SECONDS'), 0)
           ))::timestamp(0)
$$;

-- A session's key: its backend and the moment it started, so that a process id used again by a
-- later session finds nothing of the earlier one.
CREATE FUNCTION korvo_compat.session_id() RETURNS varchar(64)
    LANGUAGE sql STABLE AS $$
    SELECT pg_backend_pid()::text || ':' || extract(epoch FROM backend_start)::text
      FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

-- SET ROLE role IDENTIFIED BY password: the role must be granted to the session user directly,
-- and a password role needs its password. The password appears in no message.
CREATE FUNCTION korvo_compat.set_role(p_role text, p_password text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, korvo_compat, korvo_crypto AS $$
DECLARE
    v_hash text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_auth_members m
                     JOIN pg_roles r ON r.oid = m.roleid
                     JOIN pg_roles u ON u.oid = m.member
                    WHERE r.rolname = p_role AND u.rolname = session_user) THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01924: role ''%s'' not granted or does not exist', p_role),
                              ERRCODE = '42704';
    END IF;
    SELECT password_hash INTO v_hash FROM korvo_compat.role_password WHERE role_name = p_role;
    IF v_hash IS NOT NULL AND (p_password IS NULL OR crypt(p_password, v_hash) <> v_hash) THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01979: missing or invalid password for role ''%s''', p_role),
                              ERRCODE = '28P01';
    END IF;
    PERFORM set_config('korvo.enabled_roles', p_role, false);
END
$$;

-- Forgets the rows of sessions that have ended.
CREATE FUNCTION korvo_compat.forget_ended_sessions() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, korvo_compat AS $$
BEGIN
    DELETE FROM korvo.korvo_session_data d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE d.session_id = a.pid::text || ':' || extract(epoch FROM a.backend_start)::text);
    DELETE FROM korvo_fis.inconsistencia_pendente_sessao d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE d.session_id = a.pid::text || ':' || extract(epoch FROM a.backend_start)::text);
    DELETE FROM korvo_fis.inconsistencia_contabilizacao_sessao d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE d.session_id = a.pid::text || ':' || extract(epoch FROM a.backend_start)::text);
END
$$;

-- Called by the driver's server profile on every new connection: the session's search path
-- (Oracle's DUAL, NVL, TO_DATE ahead of PostgreSQL's own), the rows of ended sessions gone, and
-- the routines the module may call.
CREATE FUNCTION korvo_compat.open_session() RETURNS TABLE (oracle_name varchar, function_name varchar)
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korvo_compat.forget_ended_sessions();
    PERFORM set_config('search_path', 'korvo_compat, pg_catalog, public', false);
    RETURN QUERY SELECT r.oracle_name, r.function_name FROM korvo_compat.routine r;
END
$$;

-- ---------------------------------------------------------------------------------------------
-- sys: the data dictionary the module reads
-- ---------------------------------------------------------------------------------------------

-- "type#" 1 a user (may log in), 0 a role; a grant's "privilege#" is the role granted.
CREATE VIEW sys."user$" AS
SELECT oid::bigint::numeric AS "user#", rolname::varchar(128) AS name,
       (CASE WHEN rolcanlogin THEN 1 ELSE 0 END)::numeric AS "type#", NULL::timestamp(0) AS ctime
  FROM pg_catalog.pg_roles;

CREATE VIEW sys."sysauth$" AS
SELECT member::bigint::numeric AS "grantee#", roleid::bigint::numeric AS "privilege#",
       (CASE WHEN admin_option THEN 1 END)::numeric AS "option$"
  FROM pg_catalog.pg_auth_members;

-- ---------------------------------------------------------------------------------------------
-- korvo
-- ---------------------------------------------------------------------------------------------

CREATE TABLE korvo.dual (dummy varchar(1) NOT NULL);

CREATE UNLOGGED TABLE korvo.korvo_session_data (
    session_id varchar(64) NOT NULL DEFAULT korvo_compat.session_id(),
    name       varchar(100) NOT NULL,
    c_value    varchar(4000),
    n_value    numeric
);
CREATE INDEX korvo_session_data_session ON korvo.korvo_session_data (session_id);

CREATE VIEW korvo.korvo_session AS
SELECT name, c_value, n_value FROM korvo.korvo_session_data WHERE session_id = korvo_compat.session_id()
  WITH LOCAL CHECK OPTION;

CREATE TABLE korvo.permissao_usuario (
    usuario   varchar(128) PRIMARY KEY,
    no_insert numeric,
    no_update numeric,
    no_delete numeric
);

CREATE TABLE korvo.mensagem_erro (
    chave    varchar(30) PRIMARY KEY,
    mensagem varchar(400) NOT NULL
);

CREATE TABLE korvo.descricao_objeto (
    nome      varchar(128) PRIMARY KEY,
    descricao varchar(200) NOT NULL
);

CREATE FUNCTION korvo.pkg_korvo__set_empresa(p_empresa numeric) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF p_empresa IS NULL THEN
        RAISE EXCEPTION 'ORA-20001: Empresa não informada.';
    END IF;
    PERFORM set_config('korvo.empresa', p_empresa::text, false);
END
$$;

CREATE FUNCTION korvo.pkg_korvo__get_empresa() RETURNS numeric
    LANGUAGE sql STABLE AS $$ SELECT coalesce(nullif(current_setting('korvo.empresa', true), '')::numeric, 0) $$;

CREATE FUNCTION korvo.pkg_korvo__get_no_insert() RETURNS numeric
    LANGUAGE sql STABLE AS $$ SELECT no_insert FROM korvo.permissao_usuario WHERE usuario = session_user $$;
CREATE FUNCTION korvo.pkg_korvo__get_no_update() RETURNS numeric
    LANGUAGE sql STABLE AS $$ SELECT no_update FROM korvo.permissao_usuario WHERE usuario = session_user $$;
CREATE FUNCTION korvo.pkg_korvo__get_no_delete() RETURNS numeric
    LANGUAGE sql STABLE AS $$ SELECT no_delete FROM korvo.permissao_usuario WHERE usuario = session_user $$;

CREATE FUNCTION korvo.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('korvo.nls_language', 'BRAZILIAN PORTUGUESE', false);
    PERFORM set_config('korvo.nls_territory', 'BRAZIL', false);
    PERFORM set_config('korvo.nls_date_format', 'DD/MM/YYYY', false);
    PERFORM set_config('korvo.nls_numeric_characters', ',.', false);
    PERFORM set_config('korvo.nls_sort', 'BINARY', false);
    -- Texts the engine reads as dates where a date is expected (literals, parameters): DD/MM/YYYY.
    PERFORM set_config('datestyle', 'ISO, DMY', false);
END
$$;

-- ---------------------------------------------------------------------------------------------
-- korvo_fis
-- ---------------------------------------------------------------------------------------------

CREATE TABLE korvo_fis.empresa (
    codigo_empresa numeric PRIMARY KEY,
    razao_social   varchar(120) NOT NULL,
    nome_fantasia  varchar(60),
    cnpj           varchar(18),
    uf             varchar(2),
    logotipo       bytea
);

CREATE TABLE korvo_fis.tipo_base_beneficio_fiscal (
    codigo    varchar(2) PRIMARY KEY,
    descricao varchar(60) NOT NULL
);

CREATE VIEW korvo_fis.v_tipo_base_beneficio_fiscal AS
SELECT codigo, descricao FROM korvo_fis.tipo_base_beneficio_fiscal;

CREATE TABLE korvo_fis.variavel_formula_calculo (
    nome      varchar(30) PRIMARY KEY,
    descricao varchar(120) NOT NULL
);

CREATE VIEW korvo_fis.v_variavel_formula_calculo AS
SELECT nome, descricao FROM korvo_fis.variavel_formula_calculo;

CREATE TABLE korvo_fis.formula_calculo_padrao (
    id_formula_calculo_padrao integer PRIMARY KEY,
    codigo_beneficio_fiscal   varchar(10) NOT NULL,
    uf                        varchar(2) NOT NULL,
    formula                   varchar(4000) NOT NULL,
    formula_padrao            varchar(1) NOT NULL CHECK (formula_padrao IN ('S', 'N')),
    base_calculo              varchar(2) REFERENCES korvo_fis.tipo_base_beneficio_fiscal (codigo)
);

CREATE VIEW korvo_fis.v_formula_calculo_padrao AS
SELECT codigo_beneficio_fiscal, uf, formula, formula_padrao, base_calculo
  FROM korvo_fis.formula_calculo_padrao
 ORDER BY id_formula_calculo_padrao;

-- The unique constraint keeps two sessions that both passed the screen's count check from
-- storing two formulas for one benefit and state.
CREATE TABLE korvo_fis.formula_beneficio_fiscal (
    id_formula_beneficio_fiscal numeric NOT NULL PRIMARY KEY,
    codigo_beneficio_fiscal     varchar(10) NOT NULL,
    uf                          varchar(2) NOT NULL CONSTRAINT ck_formula_beneficio_fiscal_uf CHECK (length(uf) = 2),
    formula_calculo             varchar(4000) NOT NULL,
    base_calculo                varchar(2) REFERENCES korvo_fis.tipo_base_beneficio_fiscal (codigo),
    CONSTRAINT uk_formula_beneficio_fiscal UNIQUE (codigo_beneficio_fiscal, uf)
);

CREATE SEQUENCE korvo_fis.sq_formula_beneficio_fiscal START WITH 101;

CREATE UNLOGGED TABLE korvo_fis.inconsistencia_pendente_sessao (
    session_id     varchar(64) NOT NULL DEFAULT korvo_compat.session_id(),
    codigo_empresa numeric,
    data           timestamp(0),
    chave          numeric,
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_pendente_sessao_id ON korvo_fis.inconsistencia_pendente_sessao (session_id);

CREATE VIEW korvo_fis.inconsistencia_pendente AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM korvo_fis.inconsistencia_pendente_sessao WHERE session_id = korvo_compat.session_id()
  WITH LOCAL CHECK OPTION;

CREATE UNLOGGED TABLE korvo_fis.inconsistencia_contabilizacao_sessao (
    session_id     varchar(64) NOT NULL DEFAULT korvo_compat.session_id(),
    codigo_empresa numeric,
    data           timestamp(0),
    chave          numeric,
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_sessao_id ON korvo_fis.inconsistencia_contabilizacao_sessao (session_id);

CREATE VIEW korvo_fis.inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM korvo_fis.inconsistencia_contabilizacao_sessao WHERE session_id = korvo_compat.session_id()
  WITH LOCAL CHECK OPTION;

-- Online accounting: a change to the register while the session has pending inconsistencies
-- fails with the CTB_ONLINE marker, which sends the module to its inconsistency report.
CREATE FUNCTION korvo_fis.formula_beneficio_fiscal_ctb() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM korvo_fis.inconsistencia_pendente) THEN
        RAISE EXCEPTION 'ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;

CREATE TRIGGER formula_beneficio_fiscal_ctb BEFORE INSERT OR UPDATE OR DELETE ON korvo_fis.formula_beneficio_fiscal
    FOR EACH ROW EXECUTE FUNCTION korvo_fis.formula_beneficio_fiscal_ctb();

CREATE FUNCTION korvo_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO korvo_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM korvo_fis.inconsistencia_pendente;
$$;

CREATE FUNCTION korvo_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
    LANGUAGE sql AS $$ DELETE FROM korvo_fis.inconsistencia_pendente; $$;

-- The accounting check the suite's fiscal routines run: fails with the CTB_ONLINE marker while
-- the session has pending inconsistencies.
CREATE FUNCTION korvo_fis.pkg_inconsistencia_contabil__verifica_inconsistencia() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM korvo_fis.inconsistencia_pendente) THEN
        RAISE EXCEPTION 'ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.';
    END IF;
END
$$;

-- ---------------------------------------------------------------------------------------------
-- korvo_ven
-- ---------------------------------------------------------------------------------------------

CREATE TABLE korvo_ven.beneficio_fiscal (
    codigo_beneficio_fiscal    varchar(10) PRIMARY KEY,
    descricao_beneficio_fiscal varchar(100) NOT NULL,
    ativo                      varchar(1) DEFAULT 'S' NOT NULL CHECK (ativo IN ('S', 'N'))
);

CREATE VIEW korvo_ven.v_beneficio_fiscal AS
SELECT codigo_beneficio_fiscal, descricao_beneficio_fiscal FROM korvo_ven.beneficio_fiscal WHERE ativo = 'S';

-- The first formula of the benefit and state whose formula_padrao equals the third argument
-- ('S': the default), or null.
CREATE FUNCTION korvo_ven.pkg_grupo_icms_beneficiofiscal__formula_beneficio_fiscal(
        p_beneficio text, p_uf text, p_padrao text) RETURNS varchar
    LANGUAGE sql STABLE AS $$
    SELECT formula FROM korvo_fis.v_formula_calculo_padrao
     WHERE codigo_beneficio_fiscal = p_beneficio AND uf = p_uf AND formula_padrao = p_padrao
     LIMIT 1
$$;

-- ---------------------------------------------------------------------------------------------
-- korvo_mat
-- ---------------------------------------------------------------------------------------------

CREATE TABLE korvo_mat.estado (
    uf          varchar(2) PRIMARY KEY,
    nome        varchar(60) NOT NULL,
    codigo_ibge numeric NOT NULL UNIQUE
);
