# The filter dialog on the demonstration's products, from the keyboard: Ctrl+F opens it, Ins
# opens a criterion (field, operator, value), a second one opens above it, Down goes back to the
# first, which joins with OU, and Enter applies both; Ctrl+F shows them again, Esc leaves.
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" framework --db "$SCREENSHOT_DB")
SCENARIO_KEYS="ctrl+f Insert Down Tab C Tab P o r c a Insert shift+Tab shift+Tab Down Down Down Tab M Tab 2 Down shift+Tab shift+Tab shift+Tab Down Return ctrl+f Escape"
