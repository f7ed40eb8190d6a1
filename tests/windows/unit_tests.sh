# The unit tests and the game's seam tests, cross-built for Windows, under Wine:
# unit_tests.sh UNIT_TESTS.exe SEAM_TESTS.exe WINE_PREFIX
# Each binary runs in one process (Wine's start-up would cost more than the tests), without a display,
# from the repository root like the Linux ones.
source "$(dirname "$0")/wine.sh" "$3"
wine_prefix
trap wine_stop EXIT
DISPLAY="" "$WINE" "$1" --gtest_brief=1 &&
DISPLAY="" "$WINE" "$2" --gtest_brief=1
