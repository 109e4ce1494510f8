-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, e.g.
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

DROP EXTERNAL FUNCTION version;
DROP EXTERNAL FUNCTION isleapyear;
DROP EXTERNAL FUNCTION r_isleapyear;
DROP EXTERNAL FUNCTION daysofmonth;
DROP EXTERNAL FUNCTION lastday;
DROP EXTERNAL FUNCTION addyear;
DROP EXTERNAL FUNCTION addmonth;
DROP EXTERNAL FUNCTION addweek;
DROP EXTERNAL FUNCTION addday;
DROP EXTERNAL FUNCTION addhour;
DROP EXTERNAL FUNCTION addminute;
DROP EXTERNAL FUNCTION addsecond;
DROP EXTERNAL FUNCTION incdate;
DROP EXTERNAL FUNCTION incdatetime;
COMMIT;
