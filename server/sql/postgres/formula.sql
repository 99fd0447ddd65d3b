-- korvo_ven.pkg_grupo_icms_beneficiofiscal.valida_formula_calculo: 0 for a valid formula, 1 for an
-- invalid one (also null or empty). The formula language, as the embedded server judges it:
--
--   formula    = expression END
--   expression = term { ("+" | "-") term }
--   term       = factor { ("*" | "/") factor }
--   factor     = "-" factor | primary
--   primary    = NUMBER | VARIABLE | call | "(" expression ")"
--   call       = ARRED(e, e) | MIN(e, e {, e}) | MAX(e, e {, e}) | ABS(e) | SE(condition, e, e)
--   condition  = expression ("=" | "<>" | "<" | "<=" | ">" | ">=") expression
--   NUMBER     = DIGIT {DIGIT} [("." | ",") DIGIT {DIGIT}]   (a comma only between two digits)
--   VARIABLE   = a name of korvo_fis.v_variavel_formula_calculo, case-insensitive
--
-- The text is read as bytes, as the embedded server reads it. The check runs as a loop over the
-- tokens with a stack of open groups and calls, not as recursion, so that a long formula costs
-- time in proportion to its length; nesting (parentheses, calls, unary minus) is bounded by 64
-- as there.

-- Tokens: N number, V name, X invalid, E end, and the symbols + - * / ( ) , C (a comparison).
CREATE FUNCTION korvo_ven.formula_tokens(p_formula text, OUT kinds text[], OUT words text[])
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    b bytea := convert_to(p_formula, 'UTF8');
    n int := length(b);
    i int := 0;
    s int;
    c int;
    kind text;
BEGIN
    kinds := '{}';
    words := '{}';
    LOOP
        WHILE i < n AND get_byte(b, i) IN (32, 9, 10, 11, 12, 13) LOOP
            i := i + 1;
        END LOOP;
        IF i >= n THEN
            kinds := kinds || 'E'::text;
            words := words || ''::text;
            RETURN;
        END IF;
        s := i;
        c := get_byte(b, i);
        IF c BETWEEN 48 AND 57 THEN
            WHILE i < n AND get_byte(b, i) BETWEEN 48 AND 57 LOOP
                i := i + 1;
            END LOOP;
            kind := 'N';
            IF i + 1 < n AND get_byte(b, i) IN (46, 44) AND get_byte(b, i + 1) BETWEEN 48 AND 57 THEN
                i := i + 1;
                WHILE i < n AND get_byte(b, i) BETWEEN 48 AND 57 LOOP
                    i := i + 1;
                END LOOP;
            ELSIF i < n AND get_byte(b, i) = 46 THEN
                i := i + 1;
                kind := 'X';
            END IF;
            IF kind = 'N' AND i < n AND (get_byte(b, i) BETWEEN 65 AND 90 OR get_byte(b, i) BETWEEN 97 AND 122
                                         OR get_byte(b, i) = 95 OR get_byte(b, i) BETWEEN 48 AND 57) THEN
                kind := 'X';
            END IF;
        ELSIF c BETWEEN 65 AND 90 OR c BETWEEN 97 AND 122 OR c = 95 THEN
            WHILE i < n AND (get_byte(b, i) BETWEEN 65 AND 90 OR get_byte(b, i) BETWEEN 97 AND 122
                             OR get_byte(b, i) = 95 OR get_byte(b, i) BETWEEN 48 AND 57) LOOP
                i := i + 1;
            END LOOP;
            kind := 'V';
        ELSE
            i := i + 1;
            kind := CASE c WHEN 43 THEN '+' WHEN 45 THEN '-' WHEN 42 THEN '*' WHEN 47 THEN '/'
                           WHEN 40 THEN '(' WHEN 41 THEN ')' WHEN 44 THEN ',' WHEN 61 THEN 'C'
                           WHEN 60 THEN 'C' WHEN 62 THEN 'C' ELSE 'X' END;
            IF c = 60 AND i < n AND get_byte(b, i) IN (61, 62) THEN
                i := i + 1;
            ELSIF c = 62 AND i < n AND get_byte(b, i) = 61 THEN
                i := i + 1;
            END IF;
        END IF;
        kinds := kinds || kind;
        words := words || CASE WHEN kind = 'V' THEN upper(convert_from(substring(b FROM s + 1 FOR i - s), 'UTF8'))
                               ELSE ''::text END;
    END LOOP;
END
$$;

-- Whether the formula fits the language, with the given variable names (upper-cased).
CREATE FUNCTION korvo_ven.formula_is_valid(p_formula text, p_variables text[]) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    kinds text[];
    words text[];
    k int := 1;
    operand boolean := true;     -- an operand is expected next
    depth int;                   -- nesting of the operand being read
    base int := 0;               -- nesting of the group or call the reader is in
    frames text[] := '{}';       -- open groups and calls: '(' or the function's name
    args int[] := '{}';          -- per frame: arguments ended by a comma so far
    compared boolean[] := '{}';  -- per frame: SE's condition has its comparison
    bases int[] := '{}';         -- per frame: the nesting outside it
    top int := 0;
    kind text;
BEGIN
    IF p_formula IS NULL THEN
        RETURN false;
    END IF;
    SELECT f.kinds, f.words INTO kinds, words FROM korvo_ven.formula_tokens(p_formula) f;
    IF kinds[1] = 'E' THEN
        RETURN false;
    END IF;
    depth := base + 1;
    LOOP
        kind := kinds[k];
        IF operand THEN
            IF depth > 64 THEN
                RETURN false;
            END IF;
            IF kind = '-' THEN
                depth := depth + 1;
            ELSIF kind = 'N' THEN
                operand := false;
            ELSIF kind = '(' THEN
                top := top + 1;
                frames[top] := '(';
                args[top] := 0;
                compared[top] := false;
                bases[top] := base;
                base := depth;
                depth := base + 1;
            ELSIF kind = 'V' THEN
                IF kinds[k + 1] = '(' AND words[k] IN ('ARRED', 'MIN', 'MAX', 'ABS', 'SE') THEN
                    top := top + 1;
                    frames[top] := words[k];
                    args[top] := 0;
                    compared[top] := false;
                    bases[top] := base;
                    base := depth;
                    depth := base + 1;
                    k := k + 1;
                ELSIF words[k] = ANY (p_variables) THEN
                    operand := false;
                ELSE
                    RETURN false;
                END IF;
            ELSE
                RETURN false;
            END IF;
        ELSE
            IF kind IN ('+', '-', '*', '/') THEN
                operand := true;
                depth := base + 1;
            ELSIF kind = 'C' THEN
                IF top = 0 OR frames[top] <> 'SE' OR args[top] <> 0 OR compared[top] THEN
                    RETURN false;
                END IF;
                compared[top] := true;
                operand := true;
                depth := base + 1;
            ELSIF kind = ',' THEN
                IF top = 0 OR frames[top] = '(' OR frames[top] = 'ABS'
                   OR (frames[top] = 'ARRED' AND args[top] >= 1)
                   OR (frames[top] = 'SE' AND (args[top] >= 2 OR NOT compared[top])) THEN
                    RETURN false;
                END IF;
                args[top] := args[top] + 1;
                operand := true;
                depth := base + 1;
            ELSIF kind = ')' THEN
                IF top = 0
                   OR (frames[top] = 'SE' AND args[top] <> 2)
                   OR (frames[top] = 'ARRED' AND args[top] <> 1)
                   OR (frames[top] = 'ABS' AND args[top] <> 0)
                   OR (frames[top] IN ('MIN', 'MAX') AND args[top] < 1) THEN
                    RETURN false;
                END IF;
                base := bases[top];
                top := top - 1;
            ELSIF kind = 'E' THEN
                RETURN top = 0;
            ELSE
                RETURN false;
            END IF;
        END IF;
        k := k + 1;
    END LOOP;
END
$$;

CREATE FUNCTION korvo_ven.pkg_grupo_icms_beneficiofiscal__valida_formula_calculo(p_formula text) RETURNS numeric
    LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN korvo_ven.formula_is_valid(
                         p_formula, ARRAY(SELECT upper(nome::text) FROM korvo_fis.v_variavel_formula_calculo))
                THEN 0 ELSE 1 END::numeric
$$;
