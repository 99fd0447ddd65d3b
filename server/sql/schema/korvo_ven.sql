CREATE TABLE beneficio_fiscal (
    codigo_beneficio_fiscal    VARCHAR2(10) PRIMARY KEY,
    descricao_beneficio_fiscal VARCHAR2(100) NOT NULL,
    ativo                      VARCHAR2(1) DEFAULT 'S' NOT NULL CHECK (ativo IN ('S', 'N'))
);

CREATE VIEW v_beneficio_fiscal AS
SELECT codigo_beneficio_fiscal, descricao_beneficio_fiscal FROM beneficio_fiscal WHERE ativo = 'S';
