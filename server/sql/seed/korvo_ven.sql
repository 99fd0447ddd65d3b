INSERT INTO beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal, ativo) VALUES
    ('CP',  'Crédito presumido de ICMS', 'S'),
    ('RBC', 'Redução de base de cálculo do ICMS', 'S'),
    ('ISE', 'Isenção de ICMS', 'S'),
    ('DIF', 'Diferimento do ICMS', 'S'),
    ('SUS', 'Suspensão do ICMS', 'N');
