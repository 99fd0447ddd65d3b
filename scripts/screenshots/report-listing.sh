# The printed listing of a list screen: the invoices' list, its preview (Ctrl+P) turned to
# landscape, the last page (End), the page at 100 % (Ctrl+2).
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" listagem --db "$SCREENSHOT_DB")
SCENARIO_KEYS="ctrl+p End ctrl+2"
