# The formula register as the administrator: the list, the detail screen of its first formula,
# the variable picker, the ready-made formula picker, the validation of a broken formula (red
# memo, warning), the check of an empty formula, and the question on leaving unsaved.
SCENARIO_PROGRAM=("$BUILD/bin/korvo-host" --db "$SCREENSHOT_DB")
SCENARIO_KEYS="alt+Return click:543,134 Escape click:543,187 Escape click:300,160 ctrl+a V I C M S space asterisk click:543,158 Return ctrl+a Delete ctrl+s Return Escape n"
