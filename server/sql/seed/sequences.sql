INSERT INTO sequence (name, last_value, increment_by) VALUES ('KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL', 100, 1);
