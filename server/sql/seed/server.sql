INSERT INTO dual (dummy) VALUES ('X');
INSERT INTO server_setting (name, value) VALUES ('SCHEMA VERSION', '1');
INSERT INTO server_setting (name, value) VALUES ('CLOCK OFFSET SECONDS', '0');
