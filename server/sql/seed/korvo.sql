INSERT INTO dual (dummy) VALUES ('X');

-- 1 forbids; 0, 2 and null allow (GESTOR holds the value 2, CONSULTA nulls).
INSERT INTO permissao_usuario (usuario, no_insert, no_update, no_delete) VALUES
    ('ADMIN', 0, 0, 0),
    ('CONSULTA', NULL, NULL, NULL),
    ('GESTOR', 2, 2, 2),
    ('RESTRITO', 1, 0, 1);

INSERT INTO mensagem_erro (chave, mensagem) VALUES
    ('DUPLICADO', 'Registro duplicado: já existe um registro com estes dados (%1).'),
    ('OBRIGATORIO', 'Campo obrigatório não informado (%1).'),
    ('VALOR_INVALIDO', 'Valor inválido (%1).'),
    ('RELACIONAMENTO', 'Operação não permitida: o registro está relacionado a outro cadastro (%1).'),
    ('BLOQUEIO', 'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.'),
    ('TABELA_INEXISTENTE', 'Tabela ou visão não encontrada no banco de dados (%1). Contate o suporte.'),
    ('COLUNA_INEXISTENTE', 'Campo não encontrado no banco de dados (%1). Contate o suporte.'),
    ('ROTINA_INEXISTENTE', 'Rotina não encontrada no banco de dados (%1). Contate o suporte.'),
    ('SEQUENCIA_INEXISTENTE', 'Sequência não encontrada no banco de dados (%1). Contate o suporte.'),
    ('SINTAXE', 'Comando inválido enviado ao banco de dados. Contate o suporte.'),
    ('TIPO_DADO', 'Tipo de dado incompatível com o campo.'),
    ('SOMENTE_LEITURA', 'O banco de dados está disponível somente para leitura.'),
    ('ACESSO_ARQUIVO', 'Falha de leitura ou gravação nos arquivos do banco de dados.'),
    ('LOGIN', 'Usuário ou senha inválidos.'),
    ('SENHA_PAPEL', 'Senha inválida para o papel %1.'),
    ('PAPEL', 'O papel %1 não foi concedido ao usuário.'),
    ('DATA_INVALIDA', 'Data inválida.'),
    ('NUMERO_INVALIDO', 'Número inválido.'),
    ('PRIVILEGIO', 'O usuário não tem permissão para esta operação.'),
    ('GENERICO', 'Ocorreu um erro no banco de dados.');

INSERT INTO descricao_objeto (nome, descricao) VALUES
    ('FORMULA_BENEFICIO_FISCAL', 'Fórmulas Benefício Fiscal'),
    ('UK_FORMULA_BENEFICIO_FISCAL', 'Fórmulas Benefício Fiscal: Benefício Fiscal e UF'),
    ('FORMULA_BENEFICIO_FISCAL.CODIGO_BENEFICIO_FISCAL, FORMULA_BENEFICIO_FISCAL.UF', 'Fórmulas Benefício Fiscal: Benefício Fiscal e UF'),
    ('FORMULA_BENEFICIO_FISCAL.ID_FORMULA_BENEFICIO_FISCAL', 'Fórmulas Benefício Fiscal: identificador'),
    ('FORMULA_BENEFICIO_FISCAL.CODIGO_BENEFICIO_FISCAL', 'Benefício Fiscal'),
    ('FORMULA_BENEFICIO_FISCAL.UF', 'UF'),
    ('FORMULA_BENEFICIO_FISCAL.FORMULA_CALCULO', 'Fórmula para Cálculo'),
    ('FORMULA_BENEFICIO_FISCAL.BASE_CALCULO', 'Base Cálculo'),
    ('CK_FORMULA_BENEFICIO_FISCAL_UF', 'a UF deve ter duas letras'),
    ('KORVO_SESSION', 'sessão'),
    ('EMPRESA', 'Empresas'),
    ('ESTADO', 'Estados');
