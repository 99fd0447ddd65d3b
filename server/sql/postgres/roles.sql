-- The KORVO roles and the demo users. Roles belong to the whole cluster, so this runs before the
-- schemas and leaves roles that exist already as they are. KORVO_USER (enabled on connect with
-- its password, see korvo_compat.set_role) may read and use the register; KORVO_ADMIN may change
-- it; KORVO_GESTAO carries KORVO_ADMIN. Demo users, whose passwords the creating program sets:
--   ADMIN     KORVO_ADMIN granted directly
--   CONSULTA  a viewer, without KORVO_ADMIN
--   GESTOR    KORVO_ADMIN only through KORVO_GESTAO
--   RESTRITO  KORVO_ADMIN granted directly, but not allowed to insert or delete (korvo.permissao_usuario)
DO $$
DECLARE
    r text;
BEGIN
    FOREACH r IN ARRAY ARRAY['KORVO_USER', 'KORVO_ADMIN', 'KORVO_GESTAO'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', r);
        END IF;
    END LOOP;
    FOREACH r IN ARRAY ARRAY['ADMIN', 'CONSULTA', 'GESTOR', 'RESTRITO'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
            EXECUTE format('CREATE ROLE %I LOGIN', r);
        END IF;
    END LOOP;
END
$$;

GRANT "KORVO_ADMIN" TO "KORVO_GESTAO";
GRANT "KORVO_USER", "KORVO_ADMIN" TO "ADMIN";
GRANT "KORVO_USER" TO "CONSULTA";
GRANT "KORVO_USER", "KORVO_GESTAO" TO "GESTOR";
GRANT "KORVO_USER", "KORVO_ADMIN" TO "RESTRITO";
