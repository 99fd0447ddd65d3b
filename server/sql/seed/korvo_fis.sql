-- The logo of company 1 is written by the server when the folder is created (a bitmap picture).
INSERT INTO empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, uf) VALUES
    (1, 'Korvo Distribuidora de Alimentos Ltda', 'Korvo Alimentos', '12.345.678/0001-95', 'GO'),
    (2, 'Indústria Metalúrgica Paranaense S.A.', 'Metalúrgica Paranaense', '98.765.432/0001-10', 'PR');

INSERT INTO tipo_base_beneficio_fiscal (codigo, descricao) VALUES
    ('AC', 'ICMS da operação (alíquota cheia)'),
    ('BR', 'Base de cálculo reduzida'),
    ('VP', 'Valor dos produtos'),
    ('VO', 'Valor total da operação'),
    ('ST', 'ICMS retido por substituição tributária');

-- Named after the item fields of the electronic invoice (NF-e).
INSERT INTO variavel_formula_calculo (nome, descricao) VALUES
    ('VPROD', 'Valor total bruto do produto'),
    ('QCOM', 'Quantidade comercial'),
    ('VUNCOM', 'Valor unitário de comercialização'),
    ('VFRETE', 'Valor do frete'),
    ('VSEG', 'Valor do seguro'),
    ('VDESC', 'Valor do desconto'),
    ('VOUTRO', 'Outras despesas acessórias'),
    ('VBC', 'Valor da base de cálculo do ICMS'),
    ('PREDBC', 'Percentual de redução da base de cálculo do ICMS'),
    ('PICMS', 'Alíquota do ICMS'),
    ('VICMS', 'Valor do ICMS'),
    ('VBCST', 'Valor da base de cálculo do ICMS ST'),
    ('PICMSST', 'Alíquota do ICMS ST'),
    ('VICMSST', 'Valor do ICMS ST'),
    ('PMVAST', 'Percentual da margem de valor adicionado do ICMS ST'),
    ('VIPI', 'Valor do IPI'),
    ('PCREDPRESUMIDO', 'Percentual do crédito presumido'),
    ('VICMSDESON', 'Valor do ICMS desonerado');

-- Paraná has two default rows; Santa Catarina's default applies to a base other than "AC".
INSERT INTO formula_calculo_padrao
       (id_formula_calculo_padrao, codigo_beneficio_fiscal, uf, formula, formula_padrao, base_calculo) VALUES
    (1,  'CP',  'GO', 'VICMS * 0.8235', 'S', 'AC'),
    (2,  'CP',  'MG', 'VBC * PREDBC / 100 * PICMS / 100', 'S', 'AC'),
    (3,  'CP',  'SP', 'VBC * PCREDPRESUMIDO / 100', 'S', 'AC'),
    (4,  'CP',  'PR', 'VICMS * 0.5', 'S', 'AC'),
    (5,  'CP',  'PR', 'VBC * 0.03', 'S', 'AC'),
    (6,  'CP',  'SC', '(VPROD + VFRETE + VSEG + VOUTRO - VDESC) * PCREDPRESUMIDO / 100', 'S', 'VO'),
    (7,  'CP',  'RS', 'ARRED(VICMS * 0.25, 2)', 'S', 'AC'),
    (8,  'CP',  'BA', 'MIN(VICMS * 0.9, VBC * 0.12)', 'S', 'AC'),
    (9,  'CP',  'PE', 'SE(PICMS >= 18, VICMS * 0.75, VICMS * 0.5)', 'S', 'AC'),
    (10, 'CP',  'ES', 'VICMS * 0,8', 'N', 'AC'),
    (11, 'RBC', 'MG', 'VBC * (100 - PREDBC) / 100', 'S', 'BR');

INSERT INTO formula_beneficio_fiscal
       (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, formula_calculo, base_calculo) VALUES
    (1, 'CP', 'GO', 'VICMS * 0.8235', 'AC'),
    (2, 'CP', 'MG', 'VBC * PREDBC / 100 * PICMS / 100', 'AC'),
    (3, 'CP', 'SC', '(VPROD + VFRETE + VSEG + VOUTRO - VDESC) * PCREDPRESUMIDO / 100', 'VO'),
    (4, 'CP', 'TO', 'VICMS * 0.75', 'AC'),
    -- These three differ from a default formula only by case and blanks; RS and SE keep a base
    -- other than that default's, so saving them asks whether the base is meant.
    (5, 'CP', 'RS', 'arred(vicms*0.25, 2)', 'VP'),
    (6, 'CP', 'SP', 'vbc * pcredpresumido/100', 'AC'),
    (7, 'CP', 'SE', '  Vicms *  0.8235', 'VO'),
    (8, 'CP', 'RJ', 'VICMS * 0.6', 'AC'),
    (9, 'CP', 'RN', 'MIN(VICMS * 0.75, VBC * 0.09)', 'AC'),
    (10, 'CP', 'RO', 'VBC * 0.85 * PICMS / 100', 'BR'),
    (11, 'CP', 'RR', 'SE(PICMS > 12, VICMS * 0.5, VICMS * 0.3)', 'AC'),
    (12, 'RBC', 'MG', 'VBC * (100 - PREDBC) / 100', 'BR'),
    (13, 'RBC', 'SP', 'VBC * (100 - PREDBC) / 100', 'BR'),
    (14, 'RBC', 'RJ', 'VBC * 0.7', 'BR'),
    (15, 'RBC', 'PR', 'VBC * (1 - PREDBC / 100)', 'BR'),
    (16, 'RBC', 'SC', 'VBC * 0.5882', 'BR'),
    (17, 'RBC', 'RS', 'VBC * 0.4167', 'BR'),
    (18, 'RBC', 'GO', 'VBC * (100 - PREDBC) / 100', 'BR'),
    (19, 'RBC', 'BA', 'ARRED(VBC * 0.6666, 2)', 'BR'),
    (20, 'RBC', 'PE', 'VBC * 0.6', 'BR'),
    (21, 'RBC', 'CE', 'VBC * 0.7222', 'BR'),
    (22, 'RBC', 'ES', 'VBC * (100 - PREDBC) / 100', 'BR'),
    (23, 'ISE', 'AM', 'VICMS', 'AC'),
    (24, 'ISE', 'MT', 'VICMS', 'AC'),
    (25, 'ISE', 'MS', 'VICMS + VICMSST', 'ST'),
    (26, 'ISE', 'DF', 'VICMSDESON', 'AC'),
    (27, 'ISE', 'PA', 'VICMS', 'AC'),
    (28, 'ISE', 'SP', 'VICMSDESON', 'AC'),
    (29, 'ISE', 'MG', 'VICMS', 'AC'),
    (30, 'DIF', 'PR', 'VICMS * 0.3333', 'AC'),
    (31, 'DIF', 'RS', 'VICMS', 'AC'),
    (32, 'DIF', 'SC', 'VICMS * 0.5', 'AC'),
    (33, 'DIF', 'GO', 'VICMS', 'AC'),
    (34, 'DIF', 'MA', 'VICMS * 0.4', 'AC'),
    (35, 'DIF', 'PI', 'VPROD * PICMS / 100', 'VP'),
    (36, 'DIF', 'SP', 'SE(VBC > 0, VICMS, 0)', 'AC');
