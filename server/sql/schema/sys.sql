-- Data dictionary: users and roles ("type#" 1 user, 0 role) and role grants.
-- A grant's "privilege#" is the "user#" of the role granted; "grantee#" a user or another role.
CREATE TABLE "user$" (
    "user#"  NUMBER PRIMARY KEY,
    name     VARCHAR2(128) NOT NULL UNIQUE,
    "type#"  NUMBER NOT NULL CHECK ("type#" IN (0, 1)),
    ctime    DATE
);

CREATE TABLE "sysauth$" (
    "grantee#"   NUMBER NOT NULL REFERENCES "user$" ("user#"),
    "privilege#" NUMBER NOT NULL REFERENCES "user$" ("user#"),
    "option$"    NUMBER,
    PRIMARY KEY ("grantee#", "privilege#")
);

-- Salted password hashes of users (login) and of password roles (SET ROLE ... IDENTIFIED BY).
CREATE TABLE credential (
    "user#"       NUMBER PRIMARY KEY REFERENCES "user$" ("user#"),
    password_hash VARCHAR2(200) NOT NULL
);
