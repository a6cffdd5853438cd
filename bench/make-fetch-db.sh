#!/bin/bash
# Builds the fetch benchmark's database: one table of ROWS rows (default 1,000,000)
#   fetch_rows (id bigint, name varchar(40), amount numeric(15,2), created timestamp)
# usage: bench/make-fetch-db.sh PATH [ROWS]
# PATH is a local file (embedded engine) or host:/path (then set ISC_USER/ISC_PASSWORD).
# To serve a local file through the loopback server afterwards: chown firebird:firebird PATH.
set -euo pipefail
db=${1:?usage: make-fetch-db.sh PATH [ROWS]}
rows=${2:-1000000}
# isql-fb reads ISC_PASSWORD itself: the password never appears on a command line.
auth=(-user "${ISC_USER:-SYSDBA}")
if [[ "$db" != *:* ]]; then rm -f "$db"; fi
isql-fb -q "${auth[@]}" <<SQL
create database '$db' page_size 8192 default character set UTF8;
create table fetch_rows (id bigint not null, name varchar(40), amount numeric(15,2),
                         created timestamp);
commit;
set term ^;
execute block as
  declare i bigint = 1;
begin
  while (i <= $rows) do begin
    insert into fetch_rows values (:i, 'customer name number ' || :i,
                                   mod(:i * 7919, 1000000) / 100.0,
                                   dateadd(:i second to timestamp '2020-01-01 00:00:00'));
    i = i + 1;
  end
end^
set term ;^
commit;
SQL
echo "created $db with $rows rows"
