CREATE TABLE dual (dummy VARCHAR2(1) NOT NULL);

CREATE TRIGGER dual_insert BEFORE INSERT ON dual
WHEN (SELECT count(*) FROM dual) >= 1
BEGIN
    SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges');
END;

CREATE TRIGGER dual_delete BEFORE DELETE ON dual
BEGIN
    SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges');
END;

-- Session parameters handed over by the host. Each connection sees and changes only its own rows,
-- as with a per-session temporary table: korvo_session is the view of the current session.
CREATE TABLE korvo_session_data (
    session_id VARCHAR2(64) NOT NULL,
    name       VARCHAR2(100) NOT NULL,
    c_value    VARCHAR2(4000),
    n_value    NUMBER
);
CREATE INDEX korvo_session_data_session ON korvo_session_data (session_id);

CREATE VIEW korvo_session AS
SELECT name, c_value, n_value FROM korvo_session_data WHERE session_id = korvo_session_id();

CREATE TRIGGER korvo_session_insert INSTEAD OF INSERT ON korvo_session
BEGIN
    INSERT INTO korvo_session_data (session_id, name, c_value, n_value)
    VALUES (korvo_session_id(), NEW.name, NEW.c_value, NEW.n_value);
END;

CREATE TRIGGER korvo_session_update INSTEAD OF UPDATE ON korvo_session
BEGIN
    UPDATE korvo_session_data SET name = NEW.name, c_value = NEW.c_value, n_value = NEW.n_value
     WHERE session_id = korvo_session_id() AND name = OLD.name
       AND c_value IS OLD.c_value AND n_value IS OLD.n_value;
END;

CREATE TRIGGER korvo_session_delete INSTEAD OF DELETE ON korvo_session
BEGIN
    DELETE FROM korvo_session_data
     WHERE session_id = korvo_session_id() AND name = OLD.name
       AND c_value IS OLD.c_value AND n_value IS OLD.n_value;
END;

-- What a user may not do, read by PKG_KORVO.get_NO_INSERT/UPDATE/DELETE: 1 forbids; 0, 2 and
-- null allow. A user without a row gets null.
CREATE TABLE permissao_usuario (
    usuario   VARCHAR2(128) PRIMARY KEY,
    no_insert NUMBER,
    no_update NUMBER,
    no_delete NUMBER
);

-- User wording of engine errors (PKG_ERRO.MENSAGEM_ERRO). "%1" stands for the object involved,
-- "%%" for a percent sign; " (%1)" is dropped when the error names none.
CREATE TABLE mensagem_erro (
    chave    VARCHAR2(30) PRIMARY KEY,
    mensagem VARCHAR2(400) NOT NULL
);

-- User names of database objects for that wording: tables, "TABLE.COLUMN", constraints.
CREATE TABLE descricao_objeto (
    nome      VARCHAR2(128) PRIMARY KEY,
    descricao VARCHAR2(200) NOT NULL
);
