# F_PesquisaGlobal2 on the states: as it opens and after searching "rio".
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" lookup2 --db "$SCREENSHOT_DB")
SCENARIO_KEYS="r i o Return"
