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
    (4, 'CP', 'TO', 'VICMS * 0.75', 'AC');
