-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

-- Version

DECLARE EXTERNAL FUNCTION version
  RETURNS CSTRING(32) CHARACTER SET ISO8859_1 FREE_IT
  ENTRY_POINT 'version' MODULE_NAME 'velmo_udf';

COMMIT;
