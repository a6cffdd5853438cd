-- The metadata search's reads of stored procedure and trigger sources, for
-- isql-fb (blob contents printed, as the search reads them whole).
set blob all;
select rdb$procedure_name, rdb$procedure_source from rdb$procedures where ((rdb$system_flag = 0) or (rdb$system_flag is null));
select rdb$trigger_name, rdb$trigger_source from rdb$triggers where ((rdb$system_flag = 0) or (rdb$system_flag is null));
