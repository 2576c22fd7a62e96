#!/usr/bin/env bash
# run.sh printed its "no display" text on standard output, where a caller that
# keeps only the errors lost it. Each refusal here comes before the build, so
# the cases run in a moment: every one says why on standard error alone and
# ends with its status, while --help says what the script does on standard
# output.
set -uo pipefail
RUN="$(dirname "$0")/../run.sh"
OUT="$(mktemp)"
ERR="$(mktemp)"
trap 'rm -f "$OUT" "$ERR"' EXIT
FAILED=0

# expect STATUS STREAM PATTERN ARGS...: run.sh ARGS ends with STATUS, and
# STREAM (out or err) matches PATTERN while the other one stays empty.
expect() {
  local status="$1" stream="$2" pattern="$3" got quiet
  shift 3
  env -u DISPLAY XDG_CACHE_HOME=/nonexistent bash "$RUN" "$@" >"$OUT" 2>"$ERR"
  got=$?
  [[ "$stream" == out ]] && quiet="$ERR" || quiet="$OUT"
  [[ "$stream" == out ]] && stream="$OUT" || stream="$ERR"
  if [[ $got -ne $status ]] || ! grep -q -- "$pattern" "$stream" || [[ -s "$quiet" ]]; then
    echo "FAIL: run.sh $* ended $got; stdout: $(cat "$OUT"); stderr: $(cat "$ERR")" >&2
    FAILED=1
  fi
}

expect 0 out "--offer-update" --help
expect 1 err "there is no display"
expect 2 err "unknown option --nonsense" --nonsense
expect 2 err "--jobs needs a number" --jobs
expect 2 err "--jobs needs a number" --jobs 0
expect 2 err "--services needs a URL" --services
expect 2 err "which --services replaces" --services http://127.0.0.1:1 --offer-update
exit $FAILED
