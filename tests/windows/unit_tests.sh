# The unit tests, cross-built for Windows, under Wine: unit_tests.sh UNIT_TESTS.exe WINE_PREFIX
# They run in one process (Wine's start-up would cost more than the tests), without a display,
# from the repository root like the Linux ones.
source "$(dirname "$0")/wine.sh" "$2"
wine_prefix
trap wine_stop EXIT
DISPLAY="" "$WINE" "$1" --gtest_brief=1
