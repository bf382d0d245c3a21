#!/bin/bash
# Bin/ORBSaver.exe: the screensaver the presentation copies where the reader chooses; a copy of
# softprog.c built for Windows (it leaves a marker file in the temporary folder when run).
. "$(dirname "$0")/lib.sh"
softprog "$root/Bin/ORBSaver.exe"
