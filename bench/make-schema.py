#!/usr/bin/env python3
"""Writes an isql script for a large schema, for the catalogue benchmark.

For N tables (default 3000): N tables of 10 columns, N/4 stored procedures,
N/2 triggers, N/10 views, plus a few domains, generators and exceptions.
Replay into an empty dialect-3 database:

  { echo "create database '/tmp/big.fdb' page_size 8192 default character set UTF8;";
    python3 bench/make-schema.py 3000; } | isql-fb -q -bail
"""
import sys

tables = int(sys.argv[1]) if len(sys.argv) > 1 else 3000
out = sys.stdout
out.write("set autoddl on;\n")
for d in range(20):
    out.write(f"create domain d_bench_{d} as varchar({10 + d});\n")
for g in range(20):
    out.write(f"create generator gen_bench_{g};\n")
    out.write(f"create exception e_bench_{g} 'bench exception {g}';\n")
for t in range(tables):
    cols = ",\n  ".join(
        [f"id integer not null primary key"]
        + [f"c{t}_{c} varchar(40)" if c % 3 else f"n{c} numeric(15,2)" for c in range(1, 10)]
    )
    out.write(f"create table t_bench_{t} (\n  {cols}\n);\n")
out.write("commit;\nset term ^ ;\n")
for p in range(tables // 4):
    out.write(
        f"create procedure p_bench_{p} (a integer) returns (b integer, c varchar(20)) as\n"
        f"begin b = a + {p}; c = 'x'; suspend; end^\n"
    )
for r in range(tables // 2):
    out.write(
        f"create trigger tr_bench_{r} for t_bench_{r % tables} active before insert position {r // tables} as\n"
        f"begin new.id = coalesce(new.id, 0); end^\n"
    )
out.write("set term ; ^\ncommit;\n")
for v in range(tables // 10):
    out.write(f"create view v_bench_{v} as select id, c{v}_1 from t_bench_{v};\n")
out.write("commit;\n")
