-- korvo.pkg_erro.mensagem_erro: the user's wording of a raw error text. The text is classified by
-- the patterns of PostgreSQL's messages and of the server's own ORA-style ones; each class has a
-- template in korvo.mensagem_erro with "%1" for the object involved, and objects have user names
-- in korvo.descricao_objeto. An application error of the server ("ORA-20xxx: text") is already
-- worded: its text comes back as is. Any other text comes back readable. Never raises. The functions
-- run with PostgreSQL's own texts (an empty text is not NULL there), whatever the session's path.

-- The class of a raw error text and the object it names, upper-cased.
CREATE FUNCTION korvo.erro_classe(p_raw text, OUT chave text, OUT objeto text)
    LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, korvo_compat AS $$
DECLARE
    -- pattern (case-insensitive), class, and the object as the pattern's first capture
    patterns CONSTANT text[][] := ARRAY[
        ['duplicate key value violates unique constraint "([^"]*)"', 'DUPLICADO'],
        ['ORA-00001[^(]*\(([^)]*)\)', 'DUPLICADO'],
        ['null value in column "([^"]*)" of relation "([^"]*)"', 'OBRIGATORIO'],
        ['ORA-014(?:00|07)[^(]*\(([^)]*)\)', 'OBRIGATORIO'],
        ['violates check constraint "([^"]*)"', 'VALOR_INVALIDO'],
        ['ORA-02290[^(]*\(([^)]*)\)', 'VALOR_INVALIDO'],
        ['violates foreign key constraint "([^"]*)"', 'RELACIONAMENTO'],
        ['ORA-0229[12][^(]*\(([^)]*)\)', 'RELACIONAMENTO'],
        ['(could not obtain lock|deadlock detected|lock timeout|could not serialize access)', 'BLOQUEIO'],
        ['(ORA-00054|ORA-00060|ORA-30006)', 'BLOQUEIO'],
        ['relation "([^"]*)" does not exist', 'TABELA_INEXISTENTE'],
        ['(ORA-00942)', 'TABELA_INEXISTENTE'],
        ['column "?([^" ]*)"? does not exist', 'COLUNA_INEXISTENTE'],
        ['ORA-00904[^"]*"([^"]*)"', 'COLUNA_INEXISTENTE'],
        ['function ([^ (]*)\([^)]*\) does not exist', 'ROTINA_INEXISTENTE'],
        ['PLS-00201[^'']*''([^'']*)''', 'ROTINA_INEXISTENTE'],
        ['(ORA-02289)', 'SEQUENCIA_INEXISTENTE'],
        ['(password authentication failed|ORA-01017)', 'LOGIN'],
        ['ORA-01979[^'']*''([^'']*)''', 'SENHA_PAPEL'],
        ['ORA-01924[^'']*''([^'']*)''', 'PAPEL'],
        ['(permission denied|ORA-01031)', 'PRIVILEGIO'],
        ['(invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real)|ORA-01722|ORA-06502)', 'NUMERO_INVALIDO'],
        ['(invalid input syntax for type (date|timestamp)|date/time field value out of range|ORA-018)', 'DATA_INVALIDA'],
        ['ORA-12899[^"]*"[^"]*"\."[^"]*"\."([^"]*)"', 'VALOR_INVALIDO'],
        ['(value too long for type)', 'VALOR_INVALIDO'],
        ['(operator does not exist|ORA-00932)', 'TIPO_DADO'],
        ['(read-only transaction|ORA-16000)', 'SOMENTE_LEITURA'],
        ['(syntax error at|ORA-009|ORA-06550)', 'SINTAXE']
    ];
    m text[];
BEGIN
    FOR i IN 1 .. array_length(patterns, 1) LOOP
        m := regexp_match(p_raw, patterns[i][1], 'i');
        IF m IS NOT NULL THEN
            chave := patterns[i][2];
            IF patterns[i][2] = 'OBRIGATORIO' AND array_length(m, 1) = 2 AND m[2] IS NOT NULL THEN
                objeto := upper(m[2] || '.' || m[1]);              -- "TABLE.COLUMN"
            ELSIF m[1] ~* '^(ORA-|PLS-|could not|deadlock|lock timeout|password|permission|invalid input|date/time|value too long|operator|read-only|syntax)' THEN
                objeto := '';
            ELSE
                objeto := upper(replace(m[1], '"', ''));
                IF patterns[i][2] NOT IN ('OBRIGATORIO') AND position('.' IN objeto) > 0
                   AND patterns[i][2] IN ('DUPLICADO', 'VALOR_INVALIDO', 'RELACIONAMENTO', 'TABELA_INEXISTENTE', 'ROTINA_INEXISTENTE') THEN
                    objeto := regexp_replace(objeto, '^.*\.', '');   -- without its schema
                END IF;
            END IF;
            RETURN;
        END IF;
    END LOOP;
    chave := '';
    objeto := '';
END
$$;

-- The user name of an object: itself, then its last part, then its first.
CREATE FUNCTION korvo.erro_objeto(p_objeto text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog, korvo_compat AS $$
DECLARE
    v text;
BEGIN
    IF coalesce(p_objeto, '') = '' THEN
        RETURN '';
    END IF;
    SELECT descricao INTO v FROM korvo.descricao_objeto WHERE nome = p_objeto;
    IF v IS NULL AND position('.' IN p_objeto) > 0 THEN
        SELECT descricao INTO v FROM korvo.descricao_objeto WHERE nome = regexp_replace(p_objeto, '^.*\.', '');
        IF v IS NULL THEN
            SELECT descricao INTO v FROM korvo.descricao_objeto WHERE nome = split_part(p_objeto, '.', 1);
        END IF;
    END IF;
    RETURN coalesce(v, p_objeto);
END
$$;

CREATE FUNCTION korvo.erro_texto(p_chave text) RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT mensagem FROM korvo.mensagem_erro WHERE chave = p_chave),
                    CASE p_chave
                        WHEN 'DUPLICADO' THEN 'Registro duplicado: já existe um registro com estes dados (%1).'
                        WHEN 'OBRIGATORIO' THEN 'Campo obrigatório não informado (%1).'
                        WHEN 'BLOQUEIO' THEN 'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.'
                        ELSE 'Ocorreu um erro no banco de dados.' END)
$$;

-- The unknown text, readable: no codes or statement lines, a capital first and a full stop last.
CREATE FUNCTION korvo.erro_legivel(p_raw text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, korvo_compat AS $$
DECLARE
    line text;
    out text := '';
BEGIN
    FOREACH line IN ARRAY regexp_split_to_array(p_raw, E'[\\r\\n]+') LOOP
        line := btrim(line);
        CONTINUE WHEN line = '' OR line ~* '^(ORA-065|SQL:|SQL statement|Statement:|LINE [0-9]+:|HINT:|CONTEXT:|\^)';
        line := regexp_replace(line, '^((ORA|PLS)-[0-9]{5}: *|ERROR: *|FATAL: *|DETAIL: *)+', '', 'i');
        IF line <> '' THEN
            out := out || CASE WHEN out = '' THEN '' ELSE ' ' END || line;
        END IF;
    END LOOP;
    out := btrim(regexp_replace(out, ' {2,}', ' ', 'g'));
    IF out = '' THEN
        RETURN out;
    END IF;
    out := upper(left(out, 1)) || substr(out, 2);
    IF right(out, 1) NOT IN ('.', '!', '?') THEN
        out := out || '.';
    END IF;
    RETURN out;
END
$$;

CREATE FUNCTION korvo.pkg_erro__mensagem_erro(p_raw text) RETURNS varchar
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog, korvo_compat AS $$
DECLARE
    raw text := regexp_replace(coalesce(p_raw, ''), E'[\\x01-\\x09\\x0b\\x0c\\x0e-\\x1f]', ' ', 'g');
    m text[];
    c record;
    v text;
BEGIN
    IF btrim(raw) = '' THEN
        RETURN korvo.erro_texto('GENERICO');
    END IF;
    m := regexp_match(raw, 'ORA-20[0-9]{3}:? *([^\r\n]*)');
    IF m IS NOT NULL AND btrim(split_part(m[1], 'ORA-', 1)) <> '' THEN
        RETURN btrim(split_part(m[1], 'ORA-', 1));
    END IF;
    c := korvo.erro_classe(raw);
    IF c.chave <> '' THEN
        v := korvo.erro_texto(c.chave);
        IF c.objeto = '' THEN
            v := replace(v, ' (%1)', '');
        END IF;
        RETURN replace(v, '%1', korvo.erro_objeto(c.objeto));
    END IF;
    v := korvo.erro_legivel(raw);
    RETURN CASE WHEN v = '' THEN korvo.erro_texto('GENERICO') ELSE v END;
EXCEPTION WHEN OTHERS THEN
    RETURN 'Ocorreu um erro no banco de dados.';
END
$$;
