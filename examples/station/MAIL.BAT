@echo off
REM MAIL.BAT - Cobbler Point BBS, 2:250/107
REM Runs the mailer, tosses incoming mail and keeps the message base in shape.
C:
cd \MAIL
:top
cls
DAZUV
if errorlevel 9 goto end
if errorlevel 4 goto sqmnt
if errorlevel 3 goto toss
if errorlevel 2 goto edit
if errorlevel 1 goto mailer
goto top
:mailer
C:\BT\BT.EXE unattended
if errorlevel 100 goto toss
goto top
:toss
SQUISH IN OUT SQUASH -cC:\MAIL\Squish.Cfg
REM find the areas of homeless messages, toss again when asked
DEZAZIV
if errorlevel 1 goto toss
goto top
:edit
MSGED -cC:\MAIL\Msged.Cfg
goto top
:sqmnt
cls
echo Message base maintenance: 1 Pack 2 Info 3 Fix 4 Reindex 5 Set 6 DOS 7 Back
DAZUV M7
if errorlevel 7 goto top
if errorlevel 6 goto dos
if errorlevel 5 goto sqs
if errorlevel 4 goto sqr
if errorlevel 3 goto sqf
if errorlevel 2 goto sqi
if errorlevel 1 goto sqp
goto sqmnt
REM  for SQPack (packing) all message areas *
:sqp
cls
SQPack  C:\MAIL\Msg\FIDONEWS
SQPack  C:\MAIL\Msg\NET_DEV
SQPack  C:\MAIL\Msg\LOCAL_CH
SQPack  C:\MAIL\Msg\ZUT_SUPP
echo.
PAUSE
goto sqmnt
REM  for SQInfo (structural information) on all message areas *
:sqi
cls
SQInfo C:\MAIL\Msg\FIDONEWS -q
SQInfo C:\MAIL\Msg\NET_DEV -q
SQInfo C:\MAIL\Msg\LOCAL_CH -q
SQInfo C:\MAIL\Msg\ZUT_SUPP -q
PAUSE
goto sqmnt
REM  for SQFix (fixing) all message areas * lastread pointer will be lost!
:sqf
cls
SQFix C:\MAIL\Msg\FIDONEWS
SQFix C:\MAIL\Msg\NET_DEV
SQFix C:\MAIL\Msg\LOCAL_CH
SQFix C:\MAIL\Msg\ZUT_SUPP
echo.
if not exist C:\MAIL\Msg\*.XX? goto keepem
echo Delete bad area (*.XX?) msg files? n/y
DAZUV N2 Y1
if errorlevel 2 goto keepem
echo.
echo Deleting *.XX? files .. Standby ..
Del C:\MAIL\Msg\*.XX?
:keepem
PAUSE
goto sqmnt
REM  for SQREIDX (fixing) all message areas * Index structure
:sqr
cls
SQReidx C:\MAIL\Msg\FIDONEWS
SQReidx C:\MAIL\Msg\NET_DEV
SQReidx C:\MAIL\Msg\LOCAL_CH
SQReidx C:\MAIL\Msg\ZUT_SUPP
PAUSE
goto sqmnt
REM  for SQSET (setting) squish msg areas *
:sqs
cls
SQSet C:\MAIL\Msg\FIDONEWS
SQSet C:\MAIL\Msg\NET_DEV
SQSet C:\MAIL\Msg\LOCAL_CH
SQSet C:\MAIL\Msg\ZUT_SUPP
echo.
echo SQSet operation(s) complete. Please run SQPack
PAUSE
goto sqmnt

:dos
echo Type EXIT to return to the mail menu.
command
goto top
:end
cls
