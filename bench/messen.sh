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
