-- Roles: KORVO_USER (password role, enabled on connect), KORVO_ADMIN (may edit formulas) and
-- KORVO_GESTAO (a role that carries KORVO_ADMIN). Demo users:
--   ADMIN     KORVO_ADMIN granted directly
--   CONSULTA  a viewer, without KORVO_ADMIN
--   GESTOR    KORVO_ADMIN only through KORVO_GESTAO
--   RESTRITO  KORVO_ADMIN granted directly, but not allowed to insert or delete (korvo.permissao_usuario)
-- Their passwords are generated when the folder is created (see the configuration file).
INSERT INTO "user$" ("user#", name, "type#", ctime) VALUES
    (100, 'KORVO_USER', 0, '2026-01-01 00:00:00'),
    (101, 'KORVO_ADMIN', 0, '2026-01-01 00:00:00'),
    (102, 'KORVO_GESTAO', 0, '2026-01-01 00:00:00'),
    (201, 'ADMIN', 1, '2026-01-01 00:00:00'),
    (202, 'CONSULTA', 1, '2026-01-01 00:00:00'),
    (203, 'GESTOR', 1, '2026-01-01 00:00:00'),
    (204, 'RESTRITO', 1, '2026-01-01 00:00:00');

INSERT INTO "sysauth$" ("grantee#", "privilege#", "option$") VALUES
    (102, 101, NULL),
    (201, 100, NULL), (201, 101, NULL),
    (202, 100, NULL),
    (203, 100, NULL), (203, 102, NULL),
    (204, 100, NULL), (204, 101, NULL);
