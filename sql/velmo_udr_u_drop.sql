-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

SET LIST ON;
SET TERM ^ ;
EXECUTE BLOCK RETURNS (report VARCHAR(1000))
AS
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM rdb$packages WHERE rdb$package_name = 'VELMO_U')) THEN
    EXIT;
  SELECT LIST(DISTINCT u, ', '), COUNT(DISTINCT u) FROM (SELECT COALESCE(
      (SELECT FIRST 1 TRIM(f.rdb$relation_name) FROM rdb$relation_fields f
         WHERE d.rdb$dependent_type IN (3, 9) AND f.rdb$field_source = d.rdb$dependent_name),
      TRIM(d.rdb$dependent_name)) AS u
    FROM rdb$dependencies d WHERE d.rdb$package_name = 'VELMO_U'
      AND NOT (d.rdb$dependent_name = 'VELMO_U' AND d.rdb$dependent_type IN (18, 19)))
    INTO users, user_count;
  IF (users IS NULL) THEN
    EXECUTE STATEMENT 'DROP PACKAGE VELMO_U';
  ELSE
  BEGIN
    report = 'NOT DROPPED: the package VELMO_U is used by ' || users;
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
