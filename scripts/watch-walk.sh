#!/usr/bin/env bash
# Builds and opens the walking session in a real window: the scripted server
# runs inside the program on 127.0.0.1, the client logs in on the sample
# installation (written into watch-walk-install/ beside the program), a
# scripted click walks the character and another character walks at the
# server's word. Close the window to end.
exec "$(dirname "$0")/watch-session.sh" watch_walk "$@"
