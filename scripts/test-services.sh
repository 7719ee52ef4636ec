#!/usr/bin/env bash
# test-services.sh start DIR : starts what the tests share, prints the
#                               environment (export lines) the tests need
# test-services.sh stop DIR  : stops it again
set -euo pipefail
action="$1"
dir="$2"

case "$action" in
  start)
    : # nothing shared yet
    ;;
  stop)
    : ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
