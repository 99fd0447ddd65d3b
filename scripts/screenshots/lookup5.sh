# F_PesquisaGlobal5 on the formula variables: as it opens, after typing "vbc" (Localizar
# enabled), after the search, and after F3 once more.
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" lookup5 --db "$SCREENSHOT_DB")
SCENARIO_KEYS="v b c Return"
