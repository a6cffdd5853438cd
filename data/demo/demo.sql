/* Tarnwell demo database: a small order-keeping schema with one object of
   every kind the explorer shows. Run into an empty dialect-3 database. */

create domain d_name as varchar(40) not null;
create domain d_money as numeric(15,2) default 0 check (value >= 0);
create domain d_email as varchar(80) check (value is null or value like '%@%');
create domain d_flag as boolean default false;

create generator gen_customer_id;
create generator gen_order_id;
set generator gen_order_id to 1000;

create exception e_credit_exceeded 'The order exceeds the customer''s credit limit.';
create exception e_no_stock 'There is not enough stock for this product.';

create table country (
  code char(2) not null primary key,
  name d_name,
  currency char(3) default 'EUR'
);

create table customer (
  customer_id integer not null primary key,
  name d_name,
  email d_email,
  country_code char(2) references country(code) on update cascade,
  credit_limit d_money,
  is_active d_flag,
  created_at timestamp default current_timestamp,
  notes blob sub_type text,
  constraint uq_customer_email unique (email)
);

create table product (
  product_id integer not null primary key,
  name d_name,
  unit_price d_money,
  in_stock integer default 0 not null,
  constraint ck_product_stock check (in_stock >= 0)
);

create table orders (
  order_id integer not null primary key,
  customer_id integer not null references customer(customer_id) on delete cascade,
  order_date date default current_date not null,
  shipped d_flag,
  total d_money
);

create table order_line (
  order_id integer not null references orders(order_id) on delete cascade,
  line_no smallint not null,
  product_id integer not null references product(product_id),
  quantity integer default 1 not null check (quantity > 0),
  price numeric(15,2) not null,
  amount computed by (quantity * price),
  primary key (order_id, line_no)
);

create index ix_customer_name on customer(name);
create descending index ix_orders_date on orders(order_date);
create index ix_product_name on product computed by (upper(name));

create view v_customer_orders (customer_id, customer_name, order_count, order_total) as
  select c.customer_id, c.name, count(o.order_id), coalesce(sum(o.total), 0)
  from customer c left join orders o on o.customer_id = c.customer_id
  group by c.customer_id, c.name;

declare external function ltrim cstring(255) returns cstring(255) free_it
  entry_point 'IB_UDF_ltrim' module_name 'ib_udf';

set term ^ ;

create trigger customer_bi for customer active before insert position 0 as
begin
  if (new.customer_id is null) then
    new.customer_id = gen_id(gen_customer_id, 1);
end^

create trigger orders_bi for orders active before insert position 0 as
begin
  if (new.order_id is null) then
    new.order_id = gen_id(gen_order_id, 1);
end^

create trigger order_line_biu for order_line active before insert or update position 0 as
declare variable stock integer;
begin
  select in_stock from product where product_id = new.product_id into :stock;
  if (stock < new.quantity) then
    exception e_no_stock;
end^

create procedure sp_customer_orders (a_customer_id integer)
returns (order_id integer, order_date date, total numeric(15,2)) as
begin
  for select order_id, order_date, total from orders
      where customer_id = :a_customer_id order by order_date
      into :order_id, :order_date, :total do
    suspend;
end^

create procedure sp_recalc_order (a_order_id integer) as
begin
  update orders set total = (select coalesce(sum(quantity * price), 0)
                             from order_line where order_id = :a_order_id)
  where order_id = :a_order_id;
end^

create function fn_order_count (a_customer_id integer) returns integer as
begin
  return (select count(*) from orders where customer_id = :a_customer_id);
end^

create package pkg_stock as
begin
  procedure restock (a_product_id integer, a_quantity integer);
  function in_stock (a_product_id integer) returns integer;
end^

create package body pkg_stock as
begin
  procedure restock (a_product_id integer, a_quantity integer) as
  begin
    update product set in_stock = in_stock + :a_quantity where product_id = :a_product_id;
  end

  function in_stock (a_product_id integer) returns integer as
  begin
    return (select in_stock from product where product_id = :a_product_id);
  end
end^

execute block as
declare i integer = 1;
declare o integer;
begin
  insert into country values ('DE', 'Germany', 'EUR');
  insert into country values ('FR', 'France', 'EUR');
  insert into country values ('GB', 'United Kingdom', 'GBP');
  insert into country values ('US', 'United States', 'USD');
  while (i <= 40) do
  begin
    insert into product (product_id, name, unit_price, in_stock)
      values (:i, 'Product ' || :i, 5 + mod(:i * 37, 200) / 4.0, 10000);
    i = i + 1;
  end
  i = 1;
  while (i <= 60) do
  begin
    insert into customer (name, email, country_code, credit_limit, is_active)
      values ('Customer ' || :i, 'customer' || :i || '@example.com',
              decode(mod(:i, 4), 0, 'DE', 1, 'FR', 2, 'GB', 'US'), 1000 * mod(:i, 7), mod(:i, 5) > 0);
    i = i + 1;
  end
  i = 1;
  while (i <= 150) do
  begin
    o = gen_id(gen_order_id, 1);
    insert into orders (order_id, customer_id, order_date, shipped)
      values (:o, 1 + mod(:i * 7, 60), dateadd(-mod(:i * 3, 365) day to current_date), mod(:i, 3) = 0);
    insert into order_line (order_id, line_no, product_id, quantity, price)
      values (:o, 1, 1 + mod(:i, 40), 1 + mod(:i, 5), 9.99);
    insert into order_line (order_id, line_no, product_id, quantity, price)
      values (:o, 2, 1 + mod(:i * 3, 40), 2, 4.50);
    execute procedure sp_recalc_order :o;
    i = i + 1;
  end
end^

set term ; ^

create role r_clerk;
grant select on customer to r_clerk;
grant select, insert, update on orders to r_clerk;
grant select, insert, update (quantity) on order_line to r_clerk;
grant execute on procedure sp_customer_orders to r_clerk;
grant execute on function fn_order_count to r_clerk;
grant execute on package pkg_stock to r_clerk;
grant r_clerk to clerk;

comment on table customer is 'People and companies who place orders.';
comment on column customer.credit_limit is 'Largest open order total allowed.';
comment on procedure sp_customer_orders is 'Lists the orders of one customer, oldest first.';
comment on exception e_no_stock is 'Raised by order_line_biu.';
comment on domain d_money is 'Amounts of money, never negative.';
comment on function fn_order_count is 'Number of orders of one customer.';
comment on package pkg_stock is 'Stock keeping of the products.';
comment on role r_clerk is 'Order entry: reads customers, keeps orders.';
commit;
