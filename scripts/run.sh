#!/usr/bin/env bash
# Builds the system (optimised) and starts the terminal on the GTK backend
# against the stand-in services with the demo universe, all on this machine.
#
#   scripts/run.sh                  the stand-in on a free loopback port
#   scripts/run.sh --market         the same with the market universe (10,000
#                                   funds and 5,000 stocks) instead of the demo's
#   scripts/run.sh --services URL   other services at URL instead (the
#                                   [Authentication] SignKey of the program
#                                   folder's AllUsers.INI must be theirs)
#
# The program gets a folder of its own (never a user's settings):
# ${XDG_CACHE_HOME:-~/.cache}/vantor/program; the demo data lives beside it
# in .../vantor/demo-data. The market has its own two, .../vantor/market-program
# and .../vantor/market-data, so that neither the served files nor the local
# copies of the two universes mix; the stand-in writes the market's files on
# its first start only. The demo user is "demo" with the password "demo".
# The demo's program folder gets the demo portfolio in its ledger on its first
# run (qn_seed_portfolio): the portfolio user "demo" with the password "demo".
# The stand-in's update service signs its update lists with a key of its own
# run, whose public half it writes to UpdateKey.pem in the program folder.
#
# One run per program folder: a second one refuses before it touches the
# folder's files or starts a stand-in. The output of the stand-in and of the
# terminal goes to run.log in the program folder.
set -euo pipefail
cd "$(dirname "$0")/.."

SERVICES=""
UNIVERSE=demo
USAGE="usage: scripts/run.sh [--market] [--services URL]"
while (($#)); do
  case "$1" in
    --market)
      UNIVERSE=market
      shift
      ;;
    --services)
      [[ $# -ge 2 ]] || { echo "run.sh: --services needs a URL" >&2; exit 2; }
      SERVICES="${2%/}"
      shift 2
      ;;
    --help | -h)
      echo "$USAGE"
      exit 0
      ;;
    *)
      echo "$USAGE" >&2
      exit 2
      ;;
  esac
done

# Said before the build, which takes minutes on a fresh clone.
if [[ -z "${DISPLAY:-}" ]]; then
  echo "run.sh: there is no display (DISPLAY is not set), so the terminal cannot show its windows."
  echo "Run it on a desktop session, or under a virtual X server, for example:"
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh"
  exit 1
fi

CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/vantor"
if [[ "$UNIVERSE" == demo ]]; then
  PROGRAM="$CACHE/program"
  DATA="$CACHE/demo-data"
else
  PROGRAM="$CACHE/$UNIVERSE-program"
  DATA="$CACHE/$UNIVERSE-data"
fi
mkdir -p "$PROGRAM" "$DATA"
chmod 700 "$CACHE" "$PROGRAM"

# The terminal allows one instance per program folder, so a second run would
# only point the folder's server list at a stand-in of its own and end. The
# lock is held for the run's life (the stand-in and the terminal inherit it)
# and ends with them however they end; the file names the pid to end.
LOCK="$PROGRAM/run.lock"
exec {LOCK_FD}<>"$LOCK"
if ! flock -n "$LOCK_FD"; then
  echo "run.sh: the terminal already runs from $PROGRAM (pid $(cat "$LOCK")); end it first" >&2
  exit 1
fi
echo "$$" >"$LOCK"

RUN_LOG="$PROGRAM/run.log"
: >"$RUN_LOG"
echo "run.sh: the output of the stand-in and of the terminal goes to $RUN_LOG"

bash scripts/bootstrap.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The benchmarks are built too, so that a change that breaks one shows here.
cmake --build "$BUILD" -j "$(nproc)" --target Vantor VantorUpdater qn_services qn_seed_portfolio benchmarks

# A UTF-16LE text file with its byte-order mark, as the program keeps its settings.
utf16_file() {
  { printf '\xff\xfe'; printf '%s' "$2" | iconv -f UTF-8 -t UTF-16LE; } >"$1"
}

# Sets a key of such a file: its value replaced where it stands (a repeated
# key once), a missing key added at the end of its section, a missing section
# at the end of the file. The program adds keys of its own to these sections,
# so the section's other lines stay as they are.
set_ini_value() {
  local text
  text="$(tail -c +3 "$1" | iconv -f UTF-16LE -t UTF-8 | SECTION="$2" KEY="$3" VALUE="$4" awk '
    function add() { if (!added) { print ENVIRON["KEY"] "=" ENVIRON["VALUE"] "\r"; added = 1 } }
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ {
      if (inside) add()
      name = line; sub(/^[ \t]*\[/, "", name); sub(/\][ \t]*$/, "", name)
      inside = tolower(name) == tolower(ENVIRON["SECTION"]); seen = seen || inside
    }
    inside && tolower(line) ~ "^[ \t]*" tolower(ENVIRON["KEY"]) "[ \t]*=" { add(); next }
    { print line "\r" }
    END {
      if (inside) add()
      if (!seen) { print "[" ENVIRON["SECTION"] "]\r"; add() }
    }')"
  utf16_file "$1" "$text"$'\n'
}

# The shared secret of the authentication requests: made once per program folder.
SETTINGS="$PROGRAM/AllUsers.INI"
if [[ ! -f "$SETTINGS" ]]; then
  KEY="$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  utf16_file "$SETTINGS" $'[Authentication]\r\nSignKey='"$KEY"$'\r\n[Network]\r\nServerConfigSrouce=ServerList0.ini\r\n'
  chmod 600 "$SETTINGS"
fi
# The demo user is offered at the logon.
if [[ ! -f "$PROGRAM/Users/PerUser.INI" ]]; then
  mkdir -p "$PROGRAM/Users"
  utf16_file "$PROGRAM/Users/PerUser.INI" $'[Login]\r\nUserName=demo\r\n'
  chmod 600 "$PROGRAM/Users/PerUser.INI"
fi

# The ledger database is made on first use from the template
# "Asset\Default\Default.mdb": an empty file opens as an empty database.
if [[ ! -e "$PROGRAM/Asset/Default/Default.mdb" ]]; then
  mkdir -p "$PROGRAM/Asset/Default"
  : >"$PROGRAM/Asset/Default/Default.mdb"
fi

# The demo portfolio, seeded once into the demo's ledger (a ledger that has its
# user is left alone). The stand-in's quote clock, which the ledger's "today"
# comes from, goes on from run to run in the data folder (.clock): its first
# run starts at the seeding moment (tools/demoportfolio/DemoPortfolio.h
# kSeedDate, kSeedTime), each later one after the last time the one before
# reached, so every entry lies in the ledger's past.
if [[ "$UNIVERSE" == demo && -z "$SERVICES" ]]; then
  SEEDED="$PROGRAM/Asset/DemoPortfolio.seeded"
  if [[ ! -e "$SEEDED" ]]; then
    "$BUILD/tools/demoportfolio/qn_seed_portfolio" --home "$PROGRAM" >>"$RUN_LOG" 2>&1 ||
      { echo "run.sh: the demo portfolio was not seeded (see $RUN_LOG)" >&2; exit 1; }
    : >"$SEEDED"
  fi
fi

# The fund chart starts on "User.ini" [FundChart] CurrentFundId of the user's
# folder, by default fund 2000084, which the stand-in's universes lack: the
# demo user starts on their first fund instead. Only a missing key is added,
# so a fund the chart remembered stays; a file the program did not write as
# UTF-16 (with its byte-order mark) is left alone.
set_default_fund() {
  local file="$1" fund="$2"
  mkdir -p "$(dirname "$file")"
  if [[ ! -s "$file" ]]; then
    utf16_file "$file" $'[FundChart]\r\nCurrentFundId='"$fund"$'\r\n'
    return
  fi
  [[ "$(head -c 2 "$file" | od -An -tx1 | tr -d ' \n')" == fffe ]] || return 0
  local text
  text="$(tail -c +3 "$file" | iconv -f UTF-16LE -t UTF-8)" || return 0
  # Exit 1: the key is there already. Otherwise the text with the key added,
  # at the end of the section or in a new one.
  text="$(printf '%s\n' "$text" | awk -v fund="$fund" '
    function add() { if (!added) { print "CurrentFundId=" fund "\r"; added = 1 } }
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ { if (inside) add(); inside = tolower(line) ~ /^[ \t]*\[fundchart\][ \t]*$/; seen = seen || inside }
    inside && tolower(line) ~ /^[ \t]*currentfundid[ \t]*=/ { found = 1 }
    { print line "\r" }
    END {
      if (found) exit 1
      if (inside) add()
      if (!seen) { print "[FundChart]\r"; print "CurrentFundId=" fund "\r" }
    }')" || return 0
  utf16_file "$file" "$text"$'\n'
}

STANDIN_PID=""
stop_standin() {
  if [[ -n "$STANDIN_PID" ]]; then
    kill "$STANDIN_PID" 2>/dev/null || true
    wait "$STANDIN_PID" 2>/dev/null || true
  fi
}
trap stop_standin EXIT

if [[ -z "$SERVICES" ]]; then
  set_default_fund "$PROGRAM/Users/demo/User.ini" 2000001
  ADDRESS_FILE="$(mktemp)"
  "$BUILD/services/qn_services" --port 0 --data "$DATA" --demo --universe "$UNIVERSE" --settings "$SETTINGS" \
    --server-list "$PROGRAM/ServerList0.ini" --update-key "$PROGRAM/UpdateKey.pem" \
    >"$ADDRESS_FILE" 2>>"$RUN_LOG" &
  STANDIN_PID=$!
  # Writing the market's files on its first start takes minutes.
  [[ "$UNIVERSE" == demo ]] || echo "run.sh: the stand-in writes the $UNIVERSE universe on its first start (minutes)"
  for _ in $(seq 6000); do
    [[ -s "$ADDRESS_FILE" ]] && break
    kill -0 "$STANDIN_PID" 2>/dev/null || { echo "run.sh: the stand-in services did not start (see $RUN_LOG)" >&2; exit 1; }
    sleep 0.1
  done
  SERVICES="$(head -n 1 "$ADDRESS_FILE")"
  SERVICES="${SERVICES%/}"
  rm -f "$ADDRESS_FILE"
  [[ -n "$SERVICES" ]] || { echo "run.sh: the stand-in services gave no address" >&2; exit 1; }
else
  printf '[Update]\r\nProgram=%s/update/\r\nAuth=%s/auth/\r\n[File]\r\nPIEFile=%s/\r\nKLine=%s/kline/\r\nHisHq=%s/hishq/\r\n' \
    "$SERVICES" "$SERVICES" "$SERVICES" "$SERVICES" "$SERVICES" >"$PROGRAM/ServerList0.ini"
fi
# The minute-bar service of the quotes and the update service (the updater
# takes the host of the server list's [Update] Program and the rest from
# Provider), program settings of the deployment: the services' pages.
set_ini_value "$SETTINGS" Quotes MinuteService "$SERVICES/HQ/hq.aspx"
set_ini_value "$SETTINGS" Deployment Provider "$SERVICES/Update/LaunchServer"
chmod 600 "$SETTINGS"
# The calculation service's address and the money-market fund service's host.
printf '[Server]\r\nAddress=%s/\r\n[MMFService]\r\nHost=%s\r\n' "$SERVICES" "$SERVICES" >"$PROGRAM/config.ini"
# The calculation library's dictionaries, the funds' sample list and its own
# config.ini (Config/Report/Common), which names the calculation services; and
# the installed version of the demo's update files, which the updater offers
# to replace (an installed update stays).
"$BUILD/services/qn_services" --calc-config "$PROGRAM" --address "$SERVICES" --universe "$UNIVERSE" 2>>"$RUN_LOG" ||
  { echo "run.sh: the calculation configuration was not written (see $RUN_LOG)" >&2; exit 1; }

echo "run.sh: services at $SERVICES; program folder $PROGRAM; log $PROGRAM/LOG.TXT"
# The subshell becomes the terminal, whose pid the lock file then names.
(
  echo "$BASHPID" >"$LOCK"
  exec env QN_HOME="$PROGRAM" QN_BACKEND=gtk "$BUILD/app/Vantor"
) >>"$RUN_LOG" 2>&1 || true

# The terminal hands over to the updater at its start and at its end, and the
# updater starts the terminal again, each in a process of its own: the
# stand-in serves until neither program of this build runs any more.
APP_DIR="$(pwd)/$BUILD/app"
programs_run() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    case "$(readlink "$exe" 2>/dev/null)" in
      "$APP_DIR/Vantor" | "$APP_DIR/VantorUpdater") return 0 ;;
    esac
  done
  return 1
}
# A scan that starts while one program hands over may miss both (the next is
# newer than the scan's list, the other has ended by the time the scan gets
# to it): only a second scan that starts after a miss decides.
while programs_run || { sleep 1 && programs_run; }; do sleep 1; done
