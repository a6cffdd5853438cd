#!/usr/bin/env python3
"""Writes an isql script that creates a benchmark schema of a given size.

For N tables: about 10 columns each with a primary key, a foreign key to the
previous table and an index; N/4 stored procedures, N/2 triggers, N/10 views,
N/20 PSQL functions, N/100 packages (a procedure and a function each), N/300
roles, plus a few domains, generators and exceptions.

    bench/make-schema.py --tables 1000 --database /tmp/bench1000.fdb > schema.sql
    isql-fb -q -i schema.sql
"""
import argparse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tables", type=int, required=True)
    parser.add_argument("--database", required=True)
    parser.add_argument("--page-size", type=int, default=8192)
    a = parser.parse_args()
    n = a.tables
    out = []
    w = out.append
    w(f"create database '{a.database}' page_size {a.page_size} default character set UTF8;")
    w("set autoddl off;")
    for d in range(10):
        w(f"create domain d_amount{d} as numeric(15,2) default 0 check (value >= 0);")
    for g in range(max(1, n // 20)):
        w(f"create generator g_bench{g};")
        w(f"create exception e_bench{g} 'Bench failure {g}';")
    w("commit;")
    for t in range(n):
        w(f"create table t{t:05d} (id integer not null, name varchar(40), code char(8), "
          f"amount d_amount{t % 10}, price numeric(9,2) default 0, qty smallint, "
          f"created timestamp default current_timestamp, flag boolean, "
          f"parent_id integer, note varchar(200), "
          f"constraint pk_t{t:05d} primary key (id));")
        if t % 100 == 99:
            w("commit;")
    w("commit;")
    for t in range(n):
        if t > 0:
            w(f"alter table t{t:05d} add constraint fk_t{t:05d} foreign key (parent_id) "
              f"references t{t - 1:05d} (id) on delete cascade;")
        w(f"create index ix_t{t:05d}_name on t{t:05d} (name, code);")
        if t % 100 == 99:
            w("commit;")
    w("commit;")
    for v in range(n // 10):
        t = v * 10
        w(f"create view v{v:05d} (id, name, total) as select id, name, price * qty "
          f"from t{t:05d} where flag;")
    w("commit;")
    w("set term ^;")
    for p in range(n // 4):
        t = p * 4 % n
        w(f"create procedure p{p:05d} (a_id integer, a_factor numeric(9,2))\n"
          f"returns (id integer, name varchar(40), total numeric(18,2))\nas\nbegin\n"
          f"  for select id, name, price * :a_factor from t{t:05d} where id >= :a_id\n"
          f"      into :id, :name, :total do\n    suspend;\nend^")
        if p % 100 == 99:
            w("commit^")
    w("commit^")
    for r in range(n // 2):
        t = r * 2 % n
        w(f"create trigger tr{r:05d} for t{t:05d} active before insert or update position 0\n"
          f"as\nbegin\n  if (new.qty is null) then new.qty = 1;\n"
          f"  if (new.price < 0) then exception e_bench0;\nend^")
        if r % 100 == 99:
            w("commit^")
    w("commit^")
    # Firebird 3 kinds: PSQL functions, packages with their routines, roles.
    for f in range(n // 20):
        w(f"create function f{f:05d} (a_id integer) returns numeric(18,2)\nas\nbegin\n"
          f"  return (select count(*) from t{f * 20 % n:05d} where id >= :a_id);\nend^")
    for k in range(n // 100):
        w(f"create package pk{k:05d} as\nbegin\n  procedure run_it (a integer);\n"
          f"  function value_of (a integer) returns integer;\nend^")
        w(f"create package body pk{k:05d} as\nbegin\n  procedure run_it (a integer) as\n"
          f"  begin\n  end\n  function value_of (a integer) returns integer as\n"
          f"  begin\n    return a;\n  end\nend^")
    w("commit^")
    w("set term ;^")
    for r in range(max(1, n // 300)):
        w(f"create role r_bench{r:03d};")
    w("commit;")
    print("\n".join(out))


if __name__ == "__main__":
    main()
