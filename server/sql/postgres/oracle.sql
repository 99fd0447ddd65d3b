-- Oracle's values in every session: functions and operators of korvo_compat, which the session's
-- search path puts ahead of pg_catalog, so that one with the same argument types wins there.
--   texts     an empty text is NULL; || skips NULLs; SUBSTR, LTRIM, RTRIM, REPLACE that leave
--             nothing give NULL; SUBSTR and INSTR count from the end for a negative start
--   numbers   integers divide exactly; dividing by zero is ORA-01476; a number written as text and
--             a text read as a number use the session's decimal character (ORA-01722 otherwise);
--             a text compared with a number is read as a number
--   dates     a date plus or minus days, a date minus a date in days, TRUNC, ADD_MONTHS; a date
--             never meets a number (ORA-00932) nor a date (+, ORA-00975); a text compared with a
--             date is read with the session's date format; month and day names in its language
-- Bodies name pg_catalog's own functions and operators where ours would call themselves. The
-- simple ones are single SQL expressions, STABLE or IMMUTABLE, so that the planner inlines them.
-- The server's own code that needs PostgreSQL's meaning runs with its own search path.

-- Raises an Oracle error; `p_kind` only gives the call the type of the place it stands in. Stable,
-- not immutable, so that the planner never raises it while it folds constants.
CREATE FUNCTION korvo_compat.oracle_error(p_message text, p_kind anyelement) RETURNS anyelement
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = p_message;
END
$$;

-- The session's national-language settings (korvo.set_nls_parameters), Oracle's defaults before.
CREATE FUNCTION korvo_compat.decimal_character() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.left(coalesce(nullif(pg_catalog.current_setting('korvo.nls_numeric_characters', true), ''), '.,'), 1)
$$;

CREATE FUNCTION korvo_compat.group_character() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.substr(coalesce(nullif(pg_catalog.current_setting('korvo.nls_numeric_characters', true), ''), '.,'), 2, 1)
$$;

CREATE FUNCTION korvo_compat.date_format() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(pg_catalog.current_setting('korvo.nls_date_format', true), ''), 'DD/MM/YYYY')
$$;

CREATE FUNCTION korvo_compat.portuguese() RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT coalesce(pg_catalog.current_setting('korvo.nls_language', true), 'BRAZILIAN PORTUGUESE') ~* 'PORTUGUESE'
$$;

-- ALTER SESSION SET name = 'value': the settings the functions below read.
CREATE FUNCTION korvo_compat.set_parameter(p_name text, p_value text) RETURNS void
    LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
    CASE p_name
        WHEN 'NLS_DATE_FORMAT' THEN
            PERFORM set_config('korvo.nls_date_format', p_value, false);
            -- Texts the engine reads as dates where a date is expected follow the new order.
            PERFORM set_config('datestyle', 'ISO, ' || CASE
                WHEN upper(p_value) ~ '^\W*(YYYY|RRRR|YY|RR)' THEN 'YMD'
                WHEN position('MM' IN upper(p_value)) BETWEEN 1 AND position('DD' IN upper(p_value)) THEN 'MDY'
                ELSE 'DMY' END, false);
        WHEN 'NLS_NUMERIC_CHARACTERS' THEN
            IF length(p_value) <> 2 OR left(p_value, 1) = right(p_value, 1) OR p_value ~ '[0-9]'
               OR left(p_value, 1) IN ('+', '-', '<', '>') THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-12705: Cannot access NLS data files or invalid environment specified';
            END IF;
            PERFORM set_config('korvo.nls_numeric_characters', p_value, false);
        WHEN 'NLS_DATE_LANGUAGE', 'NLS_LANGUAGE' THEN
            IF upper(p_value) !~ 'PORTUGUESE' AND upper(p_value) NOT IN ('AMERICAN', 'ENGLISH') THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-12705: Cannot access NLS data files or invalid environment specified';
            END IF;
            PERFORM set_config('korvo.nls_language', p_value, false);
        ELSE
            RAISE EXCEPTION USING MESSAGE = 'ORA-02248: invalid option for ALTER SESSION';
    END CASE;
END
$$;

-- ---------------------------------------------------------------------------------------------
-- Numbers and their texts
-- ---------------------------------------------------------------------------------------------

-- A number as Oracle writes it: no trailing zeros, no zero before the decimal character.
CREATE FUNCTION korvo_compat.number_text(numeric) RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.translate(
               pg_catalog.regexp_replace(pg_catalog.trim_scale($1)::text, '^(-?)0\.', '\1.'),
               '.', korvo_compat.decimal_character())
$$;

CREATE FUNCTION korvo_compat.to_number(text) RETURNS numeric
    LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN $1 IS NULL THEN NULL
        WHEN pg_catalog.translate($1, korvo_compat.decimal_character() OPERATOR(pg_catalog.||) '.', '.x')
             ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$'
            THEN pg_catalog.translate($1, korvo_compat.decimal_character(), '.')::numeric
        ELSE korvo_compat.oracle_error('ORA-01722: invalid number', NULL::numeric)
    END
$$;

CREATE FUNCTION korvo_compat.to_number(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS 'SELECT $1';

-- Integers divide exactly; no division by zero.
CREATE FUNCTION korvo_compat.divide(numeric, numeric) RETURNS numeric
    LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN $2 = 0 THEN korvo_compat.oracle_error('ORA-01476: divisor is equal to zero', NULL::numeric)
                ELSE $1 OPERATOR(pg_catalog./) $2 END
$$;

CREATE FUNCTION korvo_compat.divide(integer, integer) RETURNS numeric
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.divide($1::numeric, $2::numeric)';
CREATE FUNCTION korvo_compat.divide(bigint, bigint) RETURNS numeric
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.divide($1::numeric, $2::numeric)';

CREATE OPERATOR korvo_compat./ (FUNCTION = korvo_compat.divide, LEFTARG = numeric, RIGHTARG = numeric);
CREATE OPERATOR korvo_compat./ (FUNCTION = korvo_compat.divide, LEFTARG = integer, RIGHTARG = integer);
CREATE OPERATOR korvo_compat./ (FUNCTION = korvo_compat.divide, LEFTARG = bigint, RIGHTARG = bigint);

-- Numbers in TO_CHAR: G and D are the session's characters; a number wider than its format is
-- all '#', one more than the format's digits.
CREATE FUNCTION korvo_compat.to_char(numeric, text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    format text := $2;
    out text;
BEGIN
    IF upper(format) IN ('TM', 'TM9') THEN
        RETURN korvo_compat.number_text($1);
    END IF;
    IF format ~* '[GD]' THEN
        format := translate(format, 'GgDd', ',,..');
    END IF;
    out := to_char($1, format);
    IF position('#' IN out) > 0 THEN
        RETURN repeat('#', length(to_char($1, regexp_replace(format, 'FM', '', 'gi'))));
    END IF;
    -- The engine drops the sign of a number its format rounds to zero; Oracle writes -0.
    IF $1 < 0 AND position('-' IN out) = 0 AND format !~* '(S|MI|PR)' THEN
        out := CASE WHEN left(out, 1) = ' ' THEN regexp_replace(out, ' (\S)', '-\1') ELSE '-' || out END;
    END IF;
    IF $2 ~* '[GD]' THEN
        out := translate(out, ',.', korvo_compat.group_character() || korvo_compat.decimal_character());
    END IF;
    RETURN out;
END
$$;

CREATE FUNCTION korvo_compat.to_char(integer, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.to_char($1::numeric, $2)';
CREATE FUNCTION korvo_compat.to_char(bigint, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.to_char($1::numeric, $2)';
CREATE FUNCTION korvo_compat.to_char(double precision, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.to_char($1::numeric, $2)';
CREATE FUNCTION korvo_compat.to_char(numeric) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.number_text($1)';

-- ---------------------------------------------------------------------------------------------
-- Texts
-- ---------------------------------------------------------------------------------------------

CREATE FUNCTION korvo_compat.concat(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(pg_catalog.textcat(coalesce($1, ''), coalesce($2, '')), '')
$$;
CREATE FUNCTION korvo_compat.concat(numeric, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat(korvo_compat.number_text($1), $2)';
CREATE FUNCTION korvo_compat.concat(text, numeric) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1, korvo_compat.number_text($2))';

CREATE FUNCTION korvo_compat.concat(integer, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1::numeric, $2)';
CREATE FUNCTION korvo_compat.concat(text, integer) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1, $2::numeric)';
CREATE FUNCTION korvo_compat.concat(bigint, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1::numeric, $2)';
CREATE FUNCTION korvo_compat.concat(text, bigint) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1, $2::numeric)';
CREATE FUNCTION korvo_compat.concat(double precision, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1::numeric, $2)';
CREATE FUNCTION korvo_compat.concat(text, double precision) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1, $2::numeric)';
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = text, RIGHTARG = text);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = numeric, RIGHTARG = text);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = text, RIGHTARG = numeric);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = integer, RIGHTARG = text);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = text, RIGHTARG = integer);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = bigint, RIGHTARG = text);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = text, RIGHTARG = bigint);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = double precision, RIGHTARG = text);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = text, RIGHTARG = double precision);

CREATE FUNCTION korvo_compat.substr(text, integer, integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN $3 < 1 THEN NULL
        WHEN $2 < 0 THEN CASE WHEN -$2 > pg_catalog.length($1) THEN NULL
                              ELSE nullif(pg_catalog.substr($1, pg_catalog.length($1) + $2 + 1, $3), '') END
        ELSE nullif(pg_catalog.substr($1, greatest($2, 1), $3), '')
    END
$$;
CREATE FUNCTION korvo_compat.substr(text, integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.substr($1, $2, 2147483647)';

CREATE FUNCTION korvo_compat.ltrim(text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.ltrim($1), '') $$;
CREATE FUNCTION korvo_compat.ltrim(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.ltrim($1, $2), '') $$;
CREATE FUNCTION korvo_compat.rtrim(text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.rtrim($1), '') $$;
CREATE FUNCTION korvo_compat.rtrim(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.rtrim($1, $2), '') $$;
-- Padding to a length of nothing is NULL.
CREATE FUNCTION korvo_compat.rpad(text, integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.rpad($1, $2), '') $$;
CREATE FUNCTION korvo_compat.rpad(text, integer, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.rpad($1, $2, $3), '') $$;
CREATE FUNCTION korvo_compat.lpad(text, integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.lpad($1, $2), '') $$;
CREATE FUNCTION korvo_compat.lpad(text, integer, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.lpad($1, $2, $3), '') $$;
-- A position or length with decimals (a NUMBER column, a division) counts its whole part.
CREATE FUNCTION korvo_compat.substr(text, numeric, numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.substr($1, trunc($2)::integer, trunc($3)::integer)';
CREATE FUNCTION korvo_compat.substr(text, numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.substr($1, trunc($2)::integer)';
CREATE FUNCTION korvo_compat.rpad(text, numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.rpad($1, trunc($2)::integer)';
CREATE FUNCTION korvo_compat.rpad(text, numeric, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.rpad($1, trunc($2)::integer, $3)';
CREATE FUNCTION korvo_compat.lpad(text, numeric) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.lpad($1, trunc($2)::integer)';
CREATE FUNCTION korvo_compat.lpad(text, numeric, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.lpad($1, trunc($2)::integer, $3)';
CREATE FUNCTION korvo_compat.replace(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(pg_catalog.replace($1, coalesce($2, ''), ''), '') $$;
-- Oracle's REPLACE with a NULL search leaves the text, with a NULL replacement removes the search.
CREATE FUNCTION korvo_compat.replace(text, text, text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(pg_catalog.replace($1, coalesce($2, ''), coalesce($3, '')), '')
$$;

-- The position of the occurrence-th `search` in `text`, in characters; a negative start counts
-- from the end and searches backwards; 0 when not found.
CREATE FUNCTION korvo_compat.instr(p_text text, p_search text, p_start integer DEFAULT 1, p_occurrence integer DEFAULT 1)
    RETURNS integer LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    n int := length(p_text);
    m int := length(p_search);
    found int := 0;
    at int;
BEGIN
    IF p_text IS NULL OR p_search IS NULL OR p_start IS NULL OR p_occurrence IS NULL THEN
        RETURN NULL;
    END IF;
    IF p_occurrence < 1 THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01428: argument ''%s'' is out of range', p_occurrence);
    END IF;
    IF p_start = 0 THEN
        RETURN 0;
    END IF;
    IF p_start > 0 THEN
        at := p_start;
        WHILE at <= n - m + 1 LOOP
            IF substr(p_text, at, m) = p_search THEN
                found := found + 1;
                IF found = p_occurrence THEN
                    RETURN at;
                END IF;
            END IF;
            at := at + 1;
        END LOOP;
    ELSE
        at := least(n + p_start + 1, n - m + 1);
        WHILE at >= 1 LOOP
            IF substr(p_text, at, m) = p_search THEN
                found := found + 1;
                IF found = p_occurrence THEN
                    RETURN at;
                END IF;
            END IF;
            at := at - 1;
        END LOOP;
    END IF;
    RETURN 0;
END
$$;

CREATE FUNCTION korvo_compat.instr(text, text, numeric, numeric DEFAULT 1) RETURNS integer
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.instr($1, $2, trunc($3)::integer, trunc($4)::integer)';

-- NVL2 of a text, a number or a date (a NULL written as such is a text).
CREATE FUNCTION korvo_compat.nvl2(text, anycompatible, anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 IS NOT NULL THEN $2 ELSE $3 END';
CREATE FUNCTION korvo_compat.nvl2(numeric, anycompatible, anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 IS NOT NULL THEN $2 ELSE $3 END';
CREATE FUNCTION korvo_compat.nvl2(timestamp, anycompatible, anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 IS NOT NULL THEN $2 ELSE $3 END';

-- DECODE(expression, search, result {, search, result} [, default]): NULL matches NULL. The
-- expression and the searches meet as one type; the results are texts, numbers or dates.
DO $$
DECLARE
    result_type text;
    pairs int;
    has_default boolean;
    args text;
    body text;
BEGIN
    FOREACH result_type IN ARRAY ARRAY['text', 'numeric', 'timestamp'] LOOP
        FOR pairs IN 1..12 LOOP
            FOREACH has_default IN ARRAY ARRAY[false, true] LOOP
                args := 'anycompatible';
                body := 'SELECT CASE';
                FOR k IN 1..pairs LOOP
                    args := args || ', anycompatible, ' || result_type;
                    body := body || format(' WHEN $1 IS NOT DISTINCT FROM $%s THEN $%s', 2 * k, 2 * k + 1);
                END LOOP;
                IF has_default THEN
                    args := args || ', ' || result_type;
                    body := body || format(' ELSE $%s', 2 * pairs + 2);
                END IF;
                EXECUTE format('CREATE FUNCTION korvo_compat.decode(%s) RETURNS %s LANGUAGE sql IMMUTABLE AS %L',
                               args, result_type, body || ' END');
            END LOOP;
        END LOOP;
    END LOOP;
END
$$;

-- ---------------------------------------------------------------------------------------------
-- Dates
-- ---------------------------------------------------------------------------------------------

-- Oracle's TO_DATE: a date with a time of day; a text with a character no date format reads as a
-- number where the format has no names is ORA-01858.
CREATE FUNCTION korvo_compat.to_date(text, text) RETURNS timestamp(0)
    LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN $1 IS NULL OR $2 IS NULL THEN NULL
        WHEN $1 ~ '^[0-9[:space:][:punct:]]*$' OR $2 ~* '(MON|DAY|DY|AM|PM|A\.M\.|P\.M\.)'
            THEN pg_catalog.to_timestamp($1, $2)::timestamp(0)
        ELSE korvo_compat.oracle_error(
                 'ORA-01858: a non-numeric character was found where a numeric was expected', NULL::timestamp(0))
    END
$$;

CREATE FUNCTION korvo_compat.to_date(text) RETURNS timestamp(0)
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.to_date($1, korvo_compat.date_format())';

CREATE FUNCTION korvo_compat.add_days(timestamp, numeric) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE AS $$
    SELECT ($1 OPERATOR(pg_catalog.+) pg_catalog.make_interval(secs => ($2 * 86400)::double precision))::timestamp(0)
$$;
CREATE FUNCTION korvo_compat.add_days(numeric, timestamp) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.add_days($2, $1)';
CREATE FUNCTION korvo_compat.subtract_days(timestamp, numeric) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE AS 'SELECT korvo_compat.add_days($1, -$2)';
CREATE FUNCTION korvo_compat.days_between(timestamp, timestamp) RETURNS numeric
    LANGUAGE sql IMMUTABLE AS $$
    SELECT EXTRACT(epoch FROM $1 OPERATOR(pg_catalog.-) $2) OPERATOR(pg_catalog./) 86400
$$;
-- A date plus a date is refused before the statement runs; here only a NULL written as such
-- meets a date, and a date plus NULL is NULL.
CREATE FUNCTION korvo_compat.add_dates(timestamp, timestamp) RETURNS timestamp(0)
    LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN $1 IS NULL OR $2 IS NULL THEN NULL
                ELSE korvo_compat.oracle_error('ORA-00975: date + date not allowed', NULL::timestamp(0)) END
$$;

CREATE OPERATOR korvo_compat.+ (FUNCTION = korvo_compat.add_days, LEFTARG = timestamp, RIGHTARG = numeric);
CREATE OPERATOR korvo_compat.+ (FUNCTION = korvo_compat.add_days, LEFTARG = numeric, RIGHTARG = timestamp);
CREATE OPERATOR korvo_compat.- (FUNCTION = korvo_compat.subtract_days, LEFTARG = timestamp, RIGHTARG = numeric);
CREATE OPERATOR korvo_compat.- (FUNCTION = korvo_compat.days_between, LEFTARG = timestamp, RIGHTARG = timestamp);
CREATE OPERATOR korvo_compat.+ (FUNCTION = korvo_compat.add_dates, LEFTARG = timestamp, RIGHTARG = timestamp);

CREATE FUNCTION korvo_compat.trunc(timestamp) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.date_trunc('day', $1)::timestamp(0) $$;
CREATE FUNCTION korvo_compat.trunc(timestamp, text) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE AS $$
    SELECT pg_catalog.date_trunc(CASE pg_catalog.upper($2)
               WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' WHEN 'YY' THEN 'year' WHEN 'RRRR' THEN 'year'
               WHEN 'MM' THEN 'month' WHEN 'MON' THEN 'month' WHEN 'MONTH' THEN 'month'
               WHEN 'HH' THEN 'hour' WHEN 'HH24' THEN 'hour' WHEN 'MI' THEN 'minute'
               ELSE 'day' END, $1)::timestamp(0)
$$;

-- The last day of a month stays the last day of the month reached.
CREATE FUNCTION korvo_compat.add_months(timestamp, numeric) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE
        WHEN pg_catalog.date_trunc('day', $1)
             = pg_catalog.date_trunc('month', $1) + interval '1 month' - interval '1 day'
            THEN pg_catalog.date_trunc('month', $1) + pg_catalog.make_interval(months => trunc($2)::integer + 1)
                 - interval '1 day' + ($1 OPERATOR(pg_catalog.-) pg_catalog.date_trunc('day', $1))
        ELSE $1 + pg_catalog.make_interval(months => trunc($2)::integer)
    END)::timestamp(0)
$$;

-- Dates in TO_CHAR: month and day names in the session's language, written in the case of the
-- element (MONTH, Month, month), padded to the longest name unless FM is in effect.
CREATE FUNCTION korvo_compat.to_char(timestamp, text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    pt boolean;
    months text[];
    days text[];
    month_name text;
    day_name text;
    format text := $2;
    out text := '';
    i int := 1;
    n int := length($2);
    fill boolean := false;
    written text;
    name text;
    width int;
    close int;
BEGIN
    IF $1 IS NULL OR $2 IS NULL THEN
        RETURN NULL;
    END IF;
    IF $2 !~* '(MON|DAY|DY)' THEN   -- no names: the engine's own TO_CHAR, once per row of a long list
        RETURN to_char($1, $2);
    END IF;
    pt := korvo_compat.portuguese();
    months := CASE WHEN pt THEN ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO',
                                      'AGOSTO', 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO']
                   ELSE ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
                              'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'] END;
    days := CASE WHEN pt THEN ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA',
                                    'SEXTA-FEIRA', 'SÁBADO']
                 ELSE ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'] END;
    month_name := months[extract(month FROM $1)::int];
    day_name := days[extract(dow FROM $1)::int + 1];
    WHILE i <= n LOOP
        IF substr(format, i, 1) = '"' THEN
            close := position('"' IN substr(format, i + 1));
            close := CASE WHEN close = 0 THEN n ELSE i + close END;
            out := out || substr(format, i, close - i + 1);
            i := close + 1;
            CONTINUE;
        END IF;
        written := NULL;
        FOREACH name IN ARRAY ARRAY['MONTH', 'MON', 'DAY', 'DY', 'DDD', 'DD', 'FM'] LOOP
            IF upper(substr(format, i, length(name))) = name THEN
                written := substr(format, i, length(name));
                EXIT;
            END IF;
        END LOOP;
        IF written IS NULL OR upper(written) IN ('DDD', 'DD', 'FM') THEN
            IF upper(written) = 'FM' THEN
                fill := NOT fill;
            END IF;
            written := coalesce(written, substr(format, i, 1));
            out := out || written;
            i := i + length(written);
            CONTINUE;
        END IF;
        CASE upper(written)
            WHEN 'MONTH' THEN
                name := month_name;
                width := (SELECT max(length(m)) FROM unnest(months) m);
            WHEN 'MON' THEN
                name := left(month_name, 3);
                width := 3;
            WHEN 'DAY' THEN
                name := day_name;
                width := (SELECT max(length(d)) FROM unnest(days) d);
            ELSE
                name := left(day_name, 3);
                width := 3;
        END CASE;
        IF NOT fill THEN
            name := rpad(name, width);
        END IF;
        IF substr(written, 1, 1) = lower(substr(written, 1, 1)) THEN
            name := lower(name);
        ELSIF length(written) < 2 OR substr(written, 2, 1) = lower(substr(written, 2, 1)) THEN
            name := upper(left(name, 1)) || lower(substr(name, 2));
        END IF;
        out := out || '"' || name || '"';
        i := i + length(written);
    END LOOP;
    RETURN to_char($1, out);
END
$$;

CREATE FUNCTION korvo_compat.to_char(timestamp) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.to_char($1, korvo_compat.date_format())';

-- A date in a text is written in the session's date format.
CREATE FUNCTION korvo_compat.concat(timestamp, text) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat(korvo_compat.to_char($1), $2)';
CREATE FUNCTION korvo_compat.concat(text, timestamp) RETURNS text
    LANGUAGE sql STABLE AS 'SELECT korvo_compat.concat($1, korvo_compat.to_char($2))';

CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = timestamp, RIGHTARG = text);
CREATE OPERATOR korvo_compat.|| (FUNCTION = korvo_compat.concat, LEFTARG = text, RIGHTARG = timestamp);

-- ---------------------------------------------------------------------------------------------
-- Comparisons across types: a text meets a number as a number and a date as a date; a date
-- never meets a number.
-- ---------------------------------------------------------------------------------------------

DO $$
DECLARE
    op text;
    negator text;
    commutator text;
    ops text[] := ARRAY['=', '<>', '<', '<=', '>', '>='];
    negators text[] := ARRAY['<>', '=', '>=', '>', '<=', '<'];
    commutators text[] := ARRAY['=', '<>', '>', '>=', '<', '<='];
    names text[] := ARRAY['eq', 'ne', 'lt', 'le', 'gt', 'ge'];
    k int;
BEGIN
    FOR k IN 1..6 LOOP
        op := ops[k];
        EXECUTE format($f$
            CREATE FUNCTION korvo_compat.text_number_%1$s(text, numeric) RETURNS boolean LANGUAGE sql STABLE
                AS 'SELECT korvo_compat.to_number($1) OPERATOR(pg_catalog.%2$s) $2';
            CREATE FUNCTION korvo_compat.number_text_%1$s(numeric, text) RETURNS boolean LANGUAGE sql STABLE
                AS 'SELECT $1 OPERATOR(pg_catalog.%2$s) korvo_compat.to_number($2)';
            CREATE FUNCTION korvo_compat.text_date_%1$s(text, timestamp) RETURNS boolean LANGUAGE sql STABLE
                AS 'SELECT korvo_compat.to_date($1) OPERATOR(pg_catalog.%2$s) $2';
            CREATE FUNCTION korvo_compat.date_text_%1$s(timestamp, text) RETURNS boolean LANGUAGE sql STABLE
                AS 'SELECT $1 OPERATOR(pg_catalog.%2$s) korvo_compat.to_date($2)';
            CREATE FUNCTION korvo_compat.date_number_%1$s(timestamp, numeric) RETURNS boolean LANGUAGE sql STABLE
                AS 'SELECT korvo_compat.oracle_error(''ORA-00932: inconsistent datatypes: expected DATE got NUMBER'', NULL::boolean)';
            CREATE FUNCTION korvo_compat.number_date_%1$s(numeric, timestamp) RETURNS boolean LANGUAGE sql STABLE
                AS 'SELECT korvo_compat.oracle_error(''ORA-00932: inconsistent datatypes: expected NUMBER got DATE'', NULL::boolean)';
            CREATE OPERATOR korvo_compat.%2$s (FUNCTION = korvo_compat.text_number_%1$s, LEFTARG = text, RIGHTARG = numeric);
            CREATE OPERATOR korvo_compat.%2$s (FUNCTION = korvo_compat.number_text_%1$s, LEFTARG = numeric, RIGHTARG = text);
            CREATE OPERATOR korvo_compat.%2$s (FUNCTION = korvo_compat.text_date_%1$s, LEFTARG = text, RIGHTARG = timestamp);
            CREATE OPERATOR korvo_compat.%2$s (FUNCTION = korvo_compat.date_text_%1$s, LEFTARG = timestamp, RIGHTARG = text);
            CREATE OPERATOR korvo_compat.%2$s (FUNCTION = korvo_compat.date_number_%1$s, LEFTARG = timestamp, RIGHTARG = numeric);
            CREATE OPERATOR korvo_compat.%2$s (FUNCTION = korvo_compat.number_date_%1$s, LEFTARG = numeric, RIGHTARG = timestamp);
        $f$, names[k], op);
    END LOOP;
END
$$;
