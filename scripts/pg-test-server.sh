#!/bin/sh
# Starts (or stops) a throw-away PostgreSQL server on loopback for the tests.
#   pg-test-server.sh start DIR   -> prints the owner URI on stdout
#   pg-test-server.sh stop DIR
# The cluster lives in DIR; the owner's password is random and kept in DIR.
# The tests' server skips flushing to disk (fsync and synchronous commit
# off). MIRTHEL_TEST_PG_DURABLE=1 starts one that flushes every commit, as a
# school's server does (for benchmarks).
set -eu
cmd=$1
dir=$(realpath -m "$2")
port=${MIRTHEL_TEST_PG_PORT:-54329}
if [ "${MIRTHEL_TEST_PG_DURABLE:-0}" = 1 ]; then
  flush="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
else
  flush="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
fi
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bindir" ] || { echo "pg-test-server: PostgreSQL server binaries not found" >&2; exit 1; }

# The server refuses to run as root: run it as the postgres user then.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
  if [ -f "$dir/data/postmaster.pid" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    :
  else
    rm -rf "$dir"
    mkdir -p "$dir"
    head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$dir/pwfile"
    chmod 600 "$dir/pwfile"
    [ "$(id -u)" -eq 0 ] && chown -R postgres "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U mirthel_owner --pwfile="$dir/pwfile" \
      --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 $flush" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  fi
  echo "postgresql://mirthel_owner:$(cat "$dir/pwfile")@127.0.0.1:$port/postgres"
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
  fi
  ;;
*)
  echo "usage: pg-test-server.sh start|stop DIR" >&2; exit 2 ;;
esac
