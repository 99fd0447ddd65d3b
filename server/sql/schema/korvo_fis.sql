CREATE TABLE empresa (
    codigo_empresa NUMBER PRIMARY KEY,
    razao_social   VARCHAR2(120) NOT NULL,
    nome_fantasia  VARCHAR2(60),
    cnpj           VARCHAR2(18),
    uf             VARCHAR2(2),
    logotipo       BLOB
);

CREATE TABLE tipo_base_beneficio_fiscal (
    codigo    VARCHAR2(2) PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL
);

CREATE VIEW v_tipo_base_beneficio_fiscal AS
SELECT codigo, descricao FROM tipo_base_beneficio_fiscal;

CREATE TABLE variavel_formula_calculo (
    nome      VARCHAR2(30) PRIMARY KEY,
    descricao VARCHAR2(120) NOT NULL
);

CREATE VIEW v_variavel_formula_calculo AS
SELECT nome, descricao FROM variavel_formula_calculo;

-- Ready-made formulas per benefit and state; formula_padrao 'S' marks the state's default.
CREATE TABLE formula_calculo_padrao (
    id_formula_calculo_padrao INTEGER PRIMARY KEY,
    codigo_beneficio_fiscal   VARCHAR2(10) NOT NULL,
    uf                        VARCHAR2(2) NOT NULL,
    formula                   VARCHAR2(4000) NOT NULL,
    formula_padrao            VARCHAR2(1) NOT NULL CHECK (formula_padrao IN ('S', 'N')),
    base_calculo              VARCHAR2(2) REFERENCES tipo_base_beneficio_fiscal (codigo)
);

CREATE VIEW v_formula_calculo_padrao AS
SELECT codigo_beneficio_fiscal, uf, formula, formula_padrao, base_calculo
  FROM formula_calculo_padrao
 ORDER BY id_formula_calculo_padrao;

-- The register. The unique constraint keeps two sessions that both passed the screen's count check
-- from storing two formulas for one benefit and state.
CREATE TABLE formula_beneficio_fiscal (
    id_formula_beneficio_fiscal NUMBER NOT NULL PRIMARY KEY,
    codigo_beneficio_fiscal     VARCHAR2(10) NOT NULL,
    uf                          VARCHAR2(2) NOT NULL CONSTRAINT ck_formula_beneficio_fiscal_uf CHECK (length(uf) = 2),
    formula_calculo             VARCHAR2(4000) NOT NULL,
    base_calculo                VARCHAR2(2) REFERENCES tipo_base_beneficio_fiscal (codigo),
    CONSTRAINT uk_formula_beneficio_fiscal UNIQUE (codigo_beneficio_fiscal, uf)
);

-- Accounting inconsistencies, per session like korvo.korvo_session: the pending list that the
-- suite's online accounting fills, and the recorded list that PKG_INCONSISTENCIA_CONTABIL
-- .grava_inconsistencia copies it into for the report.
CREATE TABLE inconsistencia_pendente_sessao (
    session_id     VARCHAR2(64) NOT NULL,
    codigo_empresa NUMBER,
    data           DATE,
    chave          NUMBER,
    especie        VARCHAR2(60),
    documento      VARCHAR2(60),
    descricao_erro VARCHAR2(4000)
);
CREATE INDEX inconsistencia_pendente_sessao_id ON inconsistencia_pendente_sessao (session_id);

CREATE VIEW inconsistencia_pendente AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM inconsistencia_pendente_sessao WHERE session_id = korvo_session_id();

CREATE TRIGGER inconsistencia_pendente_insert INSTEAD OF INSERT ON inconsistencia_pendente
BEGIN
    INSERT INTO inconsistencia_pendente_sessao
           (session_id, codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (korvo_session_id(), NEW.codigo_empresa, NEW.data, NEW.chave, NEW.especie, NEW.documento, NEW.descricao_erro);
END;

CREATE TRIGGER inconsistencia_pendente_delete INSTEAD OF DELETE ON inconsistencia_pendente
BEGIN
    DELETE FROM inconsistencia_pendente_sessao
     WHERE session_id = korvo_session_id() AND codigo_empresa IS OLD.codigo_empresa AND data IS OLD.data
       AND chave IS OLD.chave AND especie IS OLD.especie AND documento IS OLD.documento
       AND descricao_erro IS OLD.descricao_erro;
END;

CREATE TABLE inconsistencia_contabilizacao_sessao (
    session_id     VARCHAR2(64) NOT NULL,
    codigo_empresa NUMBER,
    data           DATE,
    chave          NUMBER,
    especie        VARCHAR2(60),
    documento      VARCHAR2(60),
    descricao_erro VARCHAR2(4000)
);
CREATE INDEX inconsistencia_contabilizacao_sessao_id ON inconsistencia_contabilizacao_sessao (session_id);

CREATE VIEW inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM inconsistencia_contabilizacao_sessao WHERE session_id = korvo_session_id();

CREATE TRIGGER inconsistencia_contabilizacao_insert INSTEAD OF INSERT ON inconsistencia_contabilizacao
BEGIN
    INSERT INTO inconsistencia_contabilizacao_sessao
           (session_id, codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (korvo_session_id(), NEW.codigo_empresa, NEW.data, NEW.chave, NEW.especie, NEW.documento, NEW.descricao_erro);
END;

CREATE TRIGGER inconsistencia_contabilizacao_delete INSTEAD OF DELETE ON inconsistencia_contabilizacao
BEGIN
    DELETE FROM inconsistencia_contabilizacao_sessao
     WHERE session_id = korvo_session_id() AND codigo_empresa IS OLD.codigo_empresa AND data IS OLD.data
       AND chave IS OLD.chave AND especie IS OLD.especie AND documento IS OLD.documento
       AND descricao_erro IS OLD.descricao_erro;
END;

-- Online accounting: a change to the register while the session has pending inconsistencies
-- fails with the CTB_ONLINE marker, which sends the module to its inconsistency report.
CREATE TRIGGER formula_beneficio_fiscal_ctb_insert BEFORE INSERT ON formula_beneficio_fiscal
WHEN EXISTS (SELECT 1 FROM inconsistencia_pendente_sessao WHERE session_id = korvo_session_id())
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.');
END;

CREATE TRIGGER formula_beneficio_fiscal_ctb_update BEFORE UPDATE ON formula_beneficio_fiscal
WHEN EXISTS (SELECT 1 FROM inconsistencia_pendente_sessao WHERE session_id = korvo_session_id())
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.');
END;

CREATE TRIGGER formula_beneficio_fiscal_ctb_delete BEFORE DELETE ON formula_beneficio_fiscal
WHEN EXISTS (SELECT 1 FROM inconsistencia_pendente_sessao WHERE session_id = korvo_session_id())
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: CTB_ONLINE - Existem inconsistências na contabilização online.');
END;
