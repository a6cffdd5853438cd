-- The explorer's nine listing queries, for timing isql-fb against tarnwell-bench catalogue.
set heading off;
select rdb$field_name from rdb$fields where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$field_name asc;
select distinct rdb$field_name from rdb$relation_fields where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$field_name asc;
select rdb$relation_name from rdb$relations where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$view_source is null  order by rdb$relation_name asc;
select rdb$relation_name from rdb$relations where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$view_source is not null  order by rdb$relation_name asc;
select rdb$procedure_name from rdb$procedures where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$procedure_name asc;
select rdb$trigger_name from rdb$triggers where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$trigger_name asc;
select rdb$generator_name from rdb$generators where ((rdb$system_flag = 0) or (rdb$system_flag is null))  order by rdb$generator_name asc;
select rdb$exception_name from rdb$exceptions where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$exception_name asc;
select rdb$function_name from rdb$functions where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$function_name asc;
