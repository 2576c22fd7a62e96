# shellcheck shell=bash
# Functions of scripts/run.sh (sourced) that follow the terminal of one
# program folder. The terminal hands over to the updater at its start and at
# its end, and the updater starts the terminal again, each in a process of its
# own; every one of them inherits the environment, so the program folder in
# QN_HOME tells a run's programs from those of other program folders. Only
# shell built-ins read /proc, so that a scan takes milliseconds.

# "PID NAME" a line for each terminal (Vantor) and updater (VantorUpdater)
# that runs with QN_HOME set to the folder; the terminals first.
chain_processes() {
  local folder="$1" dir name entry terminals="" updaters=""
  for dir in /proc/[0-9]*; do
    { read -r name <"$dir/comm"; } 2>/dev/null || continue
    [[ "$name" == Vantor || "$name" == VantorUpdater ]] || continue
    while IFS= read -r -d '' entry; do
      if [[ "$entry" == "QN_HOME=$folder" ]]; then
        if [[ "$name" == Vantor ]]; then
          terminals+="${dir#/proc/} $name"$'\n'
        else
          updaters+="${dir#/proc/} $name"$'\n'
        fi
        break
      fi
    done 2>/dev/null <"$dir/environ"
  done
  printf '%s' "$terminals$updaters"
}

# Returns once neither the process `first` (the terminal that run.sh started)
# nor any program of the folder's chain runs, and writes the pid of the
# chain's program into `lock` each time another one takes over, so that the
# file names the process to end. A scan that starts while one program hands
# over may miss both (the next is newer than the scan's list, the other has
# ended by the time the scan gets to it): only a second miss in a row, half a
# second later, decides.
wait_for_chain() {
  local folder="$1" first="$2" lock="$3" found pid named="" misses=0
  while :; do
    found="$(chain_processes "$folder")"
    pid="${found%% *}"
    if [[ -z "$pid" ]] && kill -0 "$first" 2>/dev/null; then
      pid="$first"
    fi
    if [[ -z "$pid" ]]; then
      misses=$((misses + 1))
    else
      misses=0
      if [[ "$pid" != "$named" ]]; then
        echo "$pid" >"$lock"
        named="$pid"
      fi
    fi
    ((misses < 2)) || return 0
    sleep 0.5
  done
}
