#!/usr/bin/env bash
# Builds and opens the whole battle in a real window: the demo server of
# --demo-whole-battle runs inside the program on 127.0.0.1, the client logs in
# on the sample installation (written into watch-battle-install/ beside the
# program), asks to fight the elder, and the scripted clicks strike him twice
# until he falls; the battle ends and the map shows the reward. Close the
# window to end.
exec "$(dirname "$0")/watch-session.sh" watch_battle "$@"
