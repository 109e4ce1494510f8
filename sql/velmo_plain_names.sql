-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, e.g.
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

-- Optional: the functions whose own names collide with an engine keyword or
-- built-in, declared under those names as quoted identifiers. A built-in of
-- the same name is shadowed for the whole database once this has run.

COMMIT;
