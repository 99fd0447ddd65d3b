# The message window over the error demonstration screen (a statement the server refuses),
# closed with Enter; then the inconsistency report of an online-accounting error, closed with Esc.
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" errors --db "$SCREENSHOT_DB")
SCENARIO_KEYS="F5 Return F6 Escape"
