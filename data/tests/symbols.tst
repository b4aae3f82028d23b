Memo #14 to all staff [please read]:  From 09/01 our shared folder moves
to /srv/office/shared_2; the old one is read-only.  Ask ext. #220 or
help@office.example.

The budget for R&D rises by 12% (from $40,000 to $44,800); travel falls
5% & training is $9,500.  Total = salaries + rent + (travel * 1.1), and
cost > budget means a {review}.  Passwords need 8+ characters and 1 of @
# $ % ^ & *.  <Reply by Friday.>
