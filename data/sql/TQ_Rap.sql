-- Report database: the tables through which the illustrations receive their rows.
-- The program only reads their layout and adds rows in memory; it never saves rows here.
-- The build makes it anew from this file whenever the file changes.
PRAGMA user_version = 1;
