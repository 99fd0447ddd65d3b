-- The main file of a database folder: the one-row DUAL and the server's own settings.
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

-- Server-wide settings: 'SCHEMA VERSION'; 'CLOCK OFFSET SECONDS' shifts SYSDATE from the
-- machine's clock (so that clock comparisons can be tried out).
CREATE TABLE server_setting (
    name  VARCHAR2(60) PRIMARY KEY,
    value VARCHAR2(200)
);
