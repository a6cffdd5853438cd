#!/usr/bin/env bash
# Writes a script of N single-row inserts into table BENCH_ROWS and creates an
# empty database for it (twice: one for tarnwell-bench script, one for isql-fb).
#   bench/make-insert-script.sh N SCRIPT DB1 DB2
set -euo pipefail
n=$1 script=$2
shift 2
awk -v n="$n" 'BEGIN {
    for (i = 1; i <= n; i++)
        printf "insert into bench_rows (id, name, amount, made) values (%d, '\''row %d: it'\'''\''s; fine'\'', %d.25, '\''2024-01-31'\'');\n", i, i, i % 100000
    print "commit;"
}' > "$script"
for db in "$@"; do
    rm -f "$db"
    echo "create database '$db' user 'SYSDBA' default character set UTF8;
create table bench_rows (id integer not null primary key, name varchar(60), amount numeric(12,2), made date);" |
        isql-fb -q
done
