# F_PesquisaGlobal5Report with multiple selection on the states: as it opens (SP and RJ ticked by
# the statement, the large states active), then in the grid Space ticks the first row, Down and
# Space the second, and "Inativos" is ticked too (inactive rows in red).
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" lookup-report --db "$SCREENSHOT_DB")
SCENARIO_KEYS="Tab Tab Tab space Down space shift+Tab space"
