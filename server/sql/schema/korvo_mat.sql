CREATE TABLE estado (
    uf          VARCHAR2(2) PRIMARY KEY,
    nome        VARCHAR2(60) NOT NULL,
    codigo_ibge NUMBER NOT NULL UNIQUE
);
