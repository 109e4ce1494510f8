-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$DROP_FUNCTION (name VARCHAR(63))
RETURNS (report VARCHAR(1000))
AS
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL)) THEN
    EXIT;
  SELECT LIST(DISTINCT u, ', '), COUNT(DISTINCT u) FROM (SELECT COALESCE(
      (SELECT FIRST 1 TRIM(f.rdb$relation_name) FROM rdb$relation_fields f
         WHERE d.rdb$dependent_type IN (3, 9) AND f.rdb$field_source = d.rdb$dependent_name),
      TRIM(d.rdb$dependent_name)) AS u
    FROM rdb$dependencies d WHERE d.rdb$depended_on_name = :name AND d.rdb$depended_on_type = 15
      AND d.rdb$package_name IS NULL)
    INTO users, user_count;
  IF (users IS NULL) THEN
    EXECUTE STATEMENT 'DROP EXTERNAL FUNCTION "' || name || '"';
  ELSE
  BEGIN
    report = 'NOT DROPPED: ' || name || ' is used by ' || users;
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

SELECT report FROM VM$DROP_FUNCTION('CHARACTER');
SELECT report FROM VM$DROP_FUNCTION('SPACE');
SELECT report FROM VM$DROP_FUNCTION('LEFT');
SELECT report FROM VM$DROP_FUNCTION('RIGHT');
SELECT report FROM VM$DROP_FUNCTION('REVERSE');
SELECT report FROM VM$DROP_FUNCTION('UPPER');
SELECT report FROM VM$DROP_FUNCTION('LOWER');
SELECT report FROM VM$DROP_FUNCTION('REPLACE');
SELECT report FROM VM$DROP_FUNCTION('MONTH');
SELECT report FROM VM$DROP_FUNCTION('QUARTER');
SELECT report FROM VM$DROP_FUNCTION('YEAR');
SELECT report FROM VM$DROP_FUNCTION('HOUR');
SELECT report FROM VM$DROP_FUNCTION('MINUTE');
SELECT report FROM VM$DROP_FUNCTION('SECOND');
SELECT report FROM VM$DROP_FUNCTION('MILLISECOND');
SELECT report FROM VM$DROP_FUNCTION('WEEK');
SELECT report FROM VM$DROP_FUNCTION('PI');
COMMIT;
DROP PROCEDURE VM$DROP_FUNCTION;
COMMIT;
