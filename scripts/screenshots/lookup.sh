# F_PesquisaGlobal searching the states by name: as it opens and after searching "para".
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" lookup --db "$SCREENSHOT_DB")
SCENARIO_KEYS="p a r a Return"
