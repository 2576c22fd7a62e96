#!/usr/bin/env bash
# Builds the system (optimised) and starts the terminal on the GTK backend
# against the stand-in services with the demo universe, all on this machine.
# See USAGE below (scripts/run.sh --help) for what it does and its options.
set -euo pipefail
cd "$(dirname "$0")/.."

SERVICES=""
UNIVERSE=demo
JOBS="$(nproc)"
OFFER_UPDATE=no
USAGE="usage: scripts/run.sh [--market] [--services URL] [--offer-update] [--jobs N] [--help]"
HELP="$USAGE

Builds the terminal \"Vantor\", its updater \"VantorUpdater\", the stand-in
services \"qn_services\" and the benchmarks in build/release (optimised; the
first build takes a while, and scripts/bootstrap.sh first installs the
missing packages with apt-get, as root or through sudo). It then starts the
stand-in on a free port of 127.0.0.1, serving a generated universe, and the
terminal on the GTK backend with a program folder of its own, and ends when
the terminal ends (with its updater), stopping the stand-in.

It needs a display; without one, use a virtual X server:
  xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh

Program folder (settings, ledger, local data files; never a user's own):
  \${XDG_CACHE_HOME:-~/.cache}/vantor/program, the stand-in's demo data in
  .../vantor/demo-data (the market's: .../vantor/market-program and
  .../vantor/market-data). One run per program folder: a second one refuses
  and names the process to end.
Demo users: \"demo\" with the password \"demo\" at the logon; the portfolio's
  user \"demo\" with the password \"demo\" (the demo portfolio is seeded into the
  ledger on the first run).
Logs, in the program folder: run.log (the output of the stand-in and of the
  terminal), LOG.TXT and Vantor.log (the terminal's logs, UTF-16 with a
  byte-order mark: iconv -f UTF-16 -t UTF-8 LOG.TXT).

Options:
  --market        the market universe (10,000 funds and 5,000 stocks) instead
                  of the demo's; the stand-in writes it on its first start
                  (minutes)
  --services URL  other services at URL instead of the stand-in (the
                  [Authentication] SignKey of the program folder's
                  AllUsers.INI must be theirs)
  --offer-update  the stand-in's update service offers the demo's update,
                  which the updater shows when the terminal starts and ends;
                  without it nothing is offered until the control request
                  curl -d offer=1 ADDRESS/_control/update (ADDRESS as
                  run.sh prints it) turns the offer on
  --jobs N        build with N parallel jobs (default: the number of cores)
  --help          this text"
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
    --offer-update)
      OFFER_UPDATE=yes
      shift
      ;;
    --jobs)
      [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || { echo "run.sh: --jobs needs a number of 1 or more" >&2; exit 2; }
      JOBS="$2"
      shift 2
      ;;
    --help | -h)
      echo "$HELP"
      exit 0
      ;;
    *)
      echo "run.sh: unknown option $1" >&2
      echo "$USAGE" >&2
      exit 2
      ;;
  esac
done
if [[ -n "$SERVICES" && "$OFFER_UPDATE" == yes ]]; then
  echo "run.sh: --offer-update is a setting of the stand-in, which --services replaces" >&2
  exit 2
fi

# Said before the build, which takes minutes on a fresh clone.
if [[ -z "${DISPLAY:-}" ]]; then
  {
    echo "run.sh: there is no display (DISPLAY is not set), so the terminal cannot show its windows."
    echo "Run it on a desktop session, or under a virtual X server, for example:"
    echo "  xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh"
  } >&2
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
# and ends with them however they end. The file names the pid to end: this
# script's until the terminal starts, then the program of the terminal's
# chain that runs (wait_for_chain).
LOCK="$PROGRAM/run.lock"
exec {LOCK_FD}<>"$LOCK"
if ! flock -n "$LOCK_FD"; then
  echo "run.sh: the terminal already runs from $PROGRAM (pid $(cat "$LOCK")); end it first" >&2
  exit 1
fi
echo "$$" >"$LOCK"
source scripts/terminal-chain.sh

RUN_LOG="$PROGRAM/run.log"
: >"$RUN_LOG"
echo "run.sh: the output of the stand-in and of the terminal goes to $RUN_LOG"

bash scripts/bootstrap.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The benchmarks are built too, so that a change that breaks one shows here.
cmake --build "$BUILD" -j "$JOBS" --target Vantor VantorUpdater qn_services qn_seed_portfolio benchmarks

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

# The demo offers no update until the user asks for one, so that a first start
# goes straight to the logon rather than to the updater's offer.
OFFER=()
[[ "$OFFER_UPDATE" == yes ]] || OFFER=(--no-update-offer)

STANDIN_PID=""
stop_standin() {
  if [[ -n "$STANDIN_PID" ]]; then
    kill "$STANDIN_PID" 2>/dev/null || true
    wait "$STANDIN_PID" 2>/dev/null || true
  fi
}
trap stop_standin EXIT

# The stand-in's update service signs its update lists with a key of its own
# run, whose public half it writes to UpdateKey.pem in the program folder.
if [[ -z "$SERVICES" ]]; then
  set_default_fund "$PROGRAM/Users/demo/User.ini" 2000001
  ADDRESS_FILE="$(mktemp)"
  "$BUILD/services/qn_services" --port 0 --data "$DATA" --demo --universe "$UNIVERSE" --settings "$SETTINGS" \
    --server-list "$PROGRAM/ServerList0.ini" --update-key "$PROGRAM/UpdateKey.pem" "${OFFER[@]}" \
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
# The program folder's config.ini, which the program also keeps settings of
# its own in: the services' address (the web dialog's diagnosis page) and the
# money-market fund service's host.
CONFIG="$PROGRAM/config.ini"
[[ -s "$CONFIG" && "$(head -c 2 "$CONFIG" | od -An -tx1 | tr -d ' \n')" == fffe ]] || utf16_file "$CONFIG" ""
set_ini_value "$CONFIG" Server Address "$SERVICES/"
set_ini_value "$CONFIG" MMFService Host "$SERVICES"
# The calculation library's dictionaries, the funds' sample list and its own
# config.ini (Config/Report/Common), which names the calculation services; and
# the installed version of the demo's update files, which the updater offers
# to replace (an installed update stays).
"$BUILD/services/qn_services" --calc-config "$PROGRAM" --address "$SERVICES" --universe "$UNIVERSE" 2>>"$RUN_LOG" ||
  { echo "run.sh: the calculation configuration was not written (see $RUN_LOG)" >&2; exit 1; }

echo "run.sh: services at $SERVICES; program folder $PROGRAM; logs $PROGRAM/LOG.TXT and $RUN_LOG"
QN_HOME="$PROGRAM" QN_BACKEND=gtk "$BUILD/app/Vantor" >>"$RUN_LOG" 2>&1 &
# The stand-in serves until the terminal's chain ends: the terminal hands over
# to the updater at its start and at its end, and the updater starts the
# terminal again.
wait_for_chain "$PROGRAM" "$!" "$LOCK"
