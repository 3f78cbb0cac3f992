-- Rate database: rate tables, rules, requirement texts and barcode field definitions.
-- It holds no user data: the build makes it anew from this file whenever the file changes.
-- The product rate tables are added here as the products are built.
PRAGMA user_version = 1;
