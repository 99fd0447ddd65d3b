-- Sequences live in a file of their own, written by a connection of their own that commits each
-- value at once: a value drawn is never handed out again, whatever the drawing session does.
CREATE TABLE sequence (
    name         VARCHAR2(260) PRIMARY KEY,
    last_value   NUMBER NOT NULL,
    increment_by NUMBER NOT NULL DEFAULT 1 CHECK (increment_by <> 0)
);
