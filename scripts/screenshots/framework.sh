# The screen framework's demonstration: the product list, the detail screen of the current row
# (Alt+Enter), a typed change, and the close question (Esc).
SCENARIO_PROGRAM=("$BUILD/bin/korvo-demo" framework --db "$SCREENSHOT_DB")
SCENARIO_KEYS="alt+Return End x Escape"
