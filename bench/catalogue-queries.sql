-- The explorer's thirteen listing queries, for timing isql-fb against tarnwell-bench catalogue and explorer-window.
set heading off;
select rdb$field_name from rdb$fields where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$field_name not starting with 'RDB$' order by rdb$field_name asc;
select distinct rdb$field_name from rdb$relation_fields where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$field_name asc;
select rdb$relation_name from rdb$relations where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$view_source is null  order by rdb$relation_name asc;
select rdb$relation_name from rdb$relations where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$view_source is not null  order by rdb$relation_name asc;
select rdb$procedure_name from rdb$procedures where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$package_name is null order by rdb$procedure_name asc;
select rdb$trigger_name from rdb$triggers where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$trigger_name asc;
select rdb$generator_name from rdb$generators where ((rdb$system_flag = 0) or (rdb$system_flag is null))  order by rdb$generator_name asc;
select rdb$exception_name from rdb$exceptions where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$exception_name asc;
select rdb$function_name from rdb$functions where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$package_name is null and (rdb$module_name is not null or rdb$engine_name is not null) order by rdb$function_name asc;
select rdb$function_name from rdb$functions where ((rdb$system_flag = 0) or (rdb$system_flag is null)) and rdb$package_name is null and rdb$module_name is null and rdb$engine_name is null order by rdb$function_name asc;
select rdb$package_name, cast(null as char(63)), 0 from rdb$packages where ((rdb$system_flag = 0) or (rdb$system_flag is null)) union all select rdb$procedure_name, rdb$package_name, 1 from rdb$procedures where rdb$package_name is not null union all select rdb$function_name, rdb$package_name, 2 from rdb$functions where rdb$package_name is not null order by 3, 1;
select rdb$role_name from rdb$roles where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$role_name asc;
select rdb$index_name, rdb$relation_name from rdb$indices where ((rdb$system_flag = 0) or (rdb$system_flag is null)) order by rdb$relation_name asc, rdb$index_name asc;
