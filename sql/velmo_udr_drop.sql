-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, e.g.
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

DROP PACKAGE VELMO;
COMMIT;
