-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

DROP PACKAGE VELMO_U;
COMMIT;
