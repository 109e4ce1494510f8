-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

DROP EXTERNAL FUNCTION "CHARACTER";
DROP EXTERNAL FUNCTION "SPACE";
DROP EXTERNAL FUNCTION "LEFT";
DROP EXTERNAL FUNCTION "RIGHT";
DROP EXTERNAL FUNCTION "REVERSE";
DROP EXTERNAL FUNCTION "UPPER";
DROP EXTERNAL FUNCTION "LOWER";
DROP EXTERNAL FUNCTION "REPLACE";
DROP EXTERNAL FUNCTION "MONTH";
DROP EXTERNAL FUNCTION "YEAR";
DROP EXTERNAL FUNCTION "HOUR";
DROP EXTERNAL FUNCTION "MINUTE";
DROP EXTERNAL FUNCTION "SECOND";
DROP EXTERNAL FUNCTION "MILLISECOND";
DROP EXTERNAL FUNCTION "WEEK";
DROP EXTERNAL FUNCTION "PI";
COMMIT;
