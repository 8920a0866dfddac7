# Sourced by the benchmark scripts.

# median_ms COMMAND...: the median wall-clock time of $laeufe runs, in ms.
median_ms() {
  local zeiten=()
  for _ in $(seq "$laeufe"); do
    local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1 || true; t1=$(date +%s%N)
    zeiten+=($(( (t1 - t0) / 1000000 )))
  done
  printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$(( (laeufe + 1) / 2 ))p"
}

# wert NAME OUTPUT: the number after "NAME=" in a benchmark script's output.
wert() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" <<<"$2" | head -n 1; }
# verhaeltnis A B: A / B with two decimals.
verhaeltnis() { awk "BEGIN{printf \"%.2f\", $1/$2}"; }

# klasse FOLDER SAMPLE_OPTIONS...: the sample class in FOLDER, made by
# $build's korvanta-samples unless it is there already.
klasse() {
  local ordner=$1; shift
  [ -f "$ordner/Korvanta Supervisor.ini" ] || "$build/bin/korvanta-samples" "$ordner" "$@" >/dev/null
}
